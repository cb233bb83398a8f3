// Reading the source with the first pass's rules, keeping every word's place.
#include "source_model.hpp"

#include <algorithm>

#include "line_reader.hpp"
#include "text.hpp"

namespace pic14 {
namespace {
constexpr char kCtrlZ = 26;
}  // namespace

int directiveOperandCount(Directive directive) {
  return directive == Directive::Lbl || directive == Directive::Org ? 1 : 2;
}

int Statement::operandCount() const {
  if (kind == StatementKind::Instruction) return pic14::operandCount(row->form);
  if (kind == StatementKind::Directive) return directiveOperandCount(directive);
  return 0;
}

SourceModel::SourceModel(std::string_view source) {
  // the reader's text mode: every CR dropped, nothing after Ctrl-Z
  source = source.substr(0, std::min(source.find(kCtrlZ), source.size()));
  // Without a CR the text stays a view of the caller's source and nothing is copied. Otherwise it
  // views withoutCr_, which must not change from here on, because lines and tokens point into it.
  if (source.find('\r') == std::string_view::npos) {
    text_ = source;
  } else {
    withoutCr_.reserve(source.size());
    for (const char c : source)
      if (c != '\r') withoutCr_.push_back(c);
    text_ = withoutCr_;
  }
  const auto lineEnds = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
  lines_.reserve(lineEnds + 1);
  statements_.reserve(lineEnds + 1);

  std::string_view rest = text_;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    lines_.push_back(rest.substr(0, end));
    // The line end is removed with its line, so a final one adds no empty line: "A\nB\n" gives two
    // lines.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (std::uint32_t i = 0; i < lines_.size(); ++i) {
    const std::uint32_t line = i + 1;
    const std::string_view text = lines_[i];
    // the piece holds the line end too, when it fits
    const bool hasLineEnd = text.data() + text.size() < text_.data() + text_.size();
    // Counting the line end matters at the limit: a line of 255 bytes with its end has size 256,
    // so it is listed as long and gets a second, blank piece, which resets the tokens.
    const std::size_t size = text.size() + (hasLineEnd ? 1 : 0);
    if (size > kMaxPiece) longLines_.emplace_back(line, text.size());
    for (std::size_t start = 0; start < size; start += kMaxPiece) {
      const std::size_t length = std::min(kMaxPiece, size - start);
      // the last piece may be the line end alone: a blank piece
      const std::string_view piece = start < text.size() ? text.substr(start, length) : "";
      readPiece(piece, line, static_cast<std::uint32_t>(start));
    }
  }
  // The sections point into statements_, so they are filled only after the last piece is read. A
  // long line can give several statements, and growth beyond the reserved size would move them.
  for (const Statement& s : statements_) {
    if (s.kind == StatementKind::Instruction) {
      instructions_.push_back(&s);
    } else if (s.kind == StatementKind::Directive) {
      switch (s.directive) {
        case Directive::Lbl:
          labels_.push_back(&s);
          break;
        case Directive::Def:
          defines_.push_back(&s);
          break;
        case Directive::Cnf:
        case Directive::Dat:
          passThrough_.push_back(&s);
          break;
        case Directive::Org:
          break;
      }
    }
  }
}

// tokens_ lives on between pieces: a piece with fewer than three words replaces only the first
// ones, and the statement takes the rest from earlier pieces. After "MOVWF SUM", a lone "RETURN"
// still has SUM as its second token.
void SourceModel::readPiece(std::string_view piece, std::uint32_t line, std::uint32_t start) {
  Statement statement;
  statement.pieceStart = start;
  std::size_t at = 0;
  while (at < piece.size()) {
    while (at < piece.size() && isBlank(piece[at])) ++at;
    if (at == piece.size()) break;
    const std::size_t begin = at;
    while (at < piece.size() && !isBlank(piece[at])) ++at;
    const SourceWord word{piece.substr(begin, at - begin), line,
                          static_cast<std::uint32_t>(start + begin + 1)};
    if (statement.wordCount < 3) tokens_[statement.wordCount] = word;
    if (statement.wordCount == 3) {
      // Both words lie in one piece of at most 255 bytes, so the distance fits in a byte.
      statement.fourthOffset = static_cast<std::uint8_t>(word.column - tokens_[0].column);
      statement.fourthSize = static_cast<std::uint8_t>(word.text.size());
    }
    // Counting stops at four, so a count of 4 means four words or more.
    if (++statement.wordCount == 4) break;
  }
  if (statement.wordCount == 0) {
    // a blank piece: every token becomes "0"
    for (SourceWord& token : tokens_) token = {"0", line, 0};
    return;
  }
  // A comment makes no statement, but its words have already replaced tokens, and a later short
  // statement can inherit them.
  if (isCommentMark(tokens_[0].text)) return;
  statement.tokens = tokens_;
  // The address is taken before the counter moves, so an #ORG statement carries the address in
  // force before it.
  statement.address = locationCounter_;
  const std::string_view first = tokens_[0].text;
  if (const Instruction* row = findInstruction(first)) {
    statement.kind = StatementKind::Instruction;
    statement.row = row;
    locationCounter_ = static_cast<std::int16_t>(locationCounter_ + 1);
  } else if (const auto directive = findDirective(first)) {
    statement.kind = StatementKind::Directive;
    statement.directive = *directive;
    // An #ORG without an operand sets the counter from the token carried over.
    if (*directive == Directive::Org) locationCounter_ = parseDecimal16(tokens_[1].text).value;
  }
  // A first word that is neither instruction nor directive is still recorded, as Dropped, and
  // leaves the counter alone.
  statements_.push_back(statement);
}

std::string_view SourceModel::lineText(std::uint32_t line) const {
  return line >= 1 && line <= lines_.size() ? lines_[line - 1] : std::string_view{};
}

const Statement* SourceModel::resolvedLine(std::size_t line) const {
  if (line == 0) return nullptr;
  std::size_t index = line - 1;
  for (const auto* section : {&passThrough_, &labels_, &defines_, &instructions_}) {
    if (index < section->size()) return (*section)[index];
    index -= section->size();
  }
  return nullptr;
}

}  // namespace pic14
