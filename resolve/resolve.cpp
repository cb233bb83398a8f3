// The first pass: statement classification, address assignment and the
// resolved listing.
#include "resolve.hpp"

#include <array>
#include <string>

#include "instruction_set.hpp"
#include "symbol_tables.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

// significant characters of a label name; longer names are stored cut
constexpr std::size_t kLabelLength = 14;

// an address, a mnemonic and two operands, each a word of at most one piece
constexpr std::size_t kLongestInstructionLine = kMaxDecimal + 3 * (kMaxPiece + 1);

class Resolver {
 public:
  explicit Resolver(TextWriter& out) : out_(out) {}

  // WORD [ WORD [ WORD ] ], already split; token 1 is never a comment mark
  void classify(const std::array<Token, 3>& tokens);
  void writeListing();

 private:
  void addInstruction(const Instruction& row, const std::array<Token, 3>& tokens);
  // an instruction on its way out, with the hashes of its operands
  struct PendingEntry {
    InstructionEntry entry;
    std::uint32_t hash1 = 0;
    std::uint32_t hash2 = 0;
  };
  char* appendOperand(char* at, std::string_view operand, std::uint32_t hash,
                      bool firstLabelWins) const;
  void writeInstruction(const PendingEntry& pending);

  TextWriter& out_;
  std::int16_t locationCounter_ = 0;
  InstructionTable instructions_;
  TextArena texts_;
  std::vector<std::string_view> labelNames_;
  std::vector<std::int16_t> labelAddresses_;
  std::vector<std::string_view> defineNames_;
  std::vector<std::string_view> defineTexts_;
  SymbolIndex index_{labelNames_, defineNames_};
};

void Resolver::addInstruction(const Instruction& row, const std::array<Token, 3>& tokens) {
  instructions_.add(
      {operandCount(row.form) + 1, locationCounter_, tokens[0], tokens[1], tokens[2]});
  locationCounter_ = static_cast<std::int16_t>(locationCounter_ + 1);
}

void Resolver::classify(const std::array<Token, 3>& tokens) {
  if (const Instruction* row = findInstruction(tokens[0])) {
    addInstruction(*row, tokens);
    return;
  }
  const auto directive = findDirective(tokens[0]);
  if (!directive) return;  // not a statement of the format: dropped
  switch (*directive) {
    case Directive::Lbl:
      labelNames_.push_back(texts_.keep(std::string_view(tokens[1]).substr(0, kLabelLength)));
      labelAddresses_.push_back(locationCounter_);
      index_.addLabel(labelNames_.size() - 1);
      break;
    case Directive::Def:
      defineNames_.push_back(texts_.keep(tokens[1]));
      defineTexts_.push_back(texts_.keep(tokens[2]));
      index_.addDefine(defineNames_.size() - 1);
      break;
    case Directive::Org:
      locationCounter_ = parseDecimal16(tokens[1]).value;
      break;
    case Directive::Cnf:
    case Directive::Dat:
      // printed while reading, so these lines head the listing
      out_.put(directiveName(*directive)).put(' ').put(tokens[1]).put(' ').put(tokens[2]).put('\n');
      break;
  }
}

// A defined name wins over a label; among defined names the last one, among
// labels the first or the last as the caller says. A replacement text is
// printed as it stands, never looked up again.
char* Resolver::appendOperand(char* at, std::string_view operand, std::uint32_t hash,
                              bool firstLabelWins) const {
  const SymbolIndex::Match match = index_.find(operand, hash);
  if (match.lastDefine != 0) return appendText(at, defineTexts_[match.lastDefine - 1]);
  if (match.firstLabel != 0)
    return appendDecimal(
        at, labelAddresses_[(firstLabelWins ? match.firstLabel : match.lastLabel) - 1]);
  return appendText(at, operand);
}

void Resolver::writeListing() {
  for (std::size_t i = 0; i < labelNames_.size() && !out_.failed(); ++i)
    out_.put("#LBL ").put(labelNames_[i]).put(' ').putInt(labelAddresses_[i]).put('\n');
  for (std::size_t i = 0; i < defineNames_.size() && !out_.failed(); ++i)
    out_.put("#DEF ").put(defineNames_[i]).put(' ').put(defineTexts_[i]).put('\n');
  // operands are looked up a few entries behind the one being read, so that
  // the index's memory for them is already on its way
  constexpr std::size_t kAhead = 16;
  std::array<PendingEntry, kAhead> pending;
  std::size_t count = 0;
  instructions_.forEach([&](const InstructionEntry& entry) {
    PendingEntry& slot = pending[count++ % kAhead];
    if (count > kAhead) writeInstruction(slot);
    slot.entry = entry;
    if (entry.kind >= 2) slot.hash1 = index_.prefetch(entry.operand1);
    if (entry.kind == 3) slot.hash2 = index_.prefetch(entry.operand2);
    return !out_.failed();
  });
  for (std::size_t i = count > kAhead ? count - kAhead : 0; i < count && !out_.failed(); ++i)
    writeInstruction(pending[i % kAhead]);
}

// ADDR MNEMONIC [ OPERAND [ OPERAND ] ], formatted in place: every text is
// a word, so the line holds no line feed before its end
void Resolver::writeInstruction(const PendingEntry& pending) {
  const InstructionEntry& entry = pending.entry;
  char* line = out_.room(kLongestInstructionLine);
  char* at = appendDecimal(line, entry.address);
  *at++ = ' ';
  at = appendText(at, entry.mnemonic);
  if (entry.kind == 2) {
    *at++ = ' ';
    at = appendOperand(at, entry.operand1, pending.hash1,
                       true);  // CALL and GOTO: the first label wins
  } else if (entry.kind == 3) {
    *at++ = ' ';
    at = appendOperand(at, entry.operand1, pending.hash1, false);
    *at++ = ' ';
    at = appendOperand(at, entry.operand2, pending.hash2, false);
  }
  out_.commit(static_cast<std::size_t>(at - line));
  out_.put('\n');
}

}  // namespace

int runResolve(ProgramIo& io) {
  Resolver resolver(io.out);
  LineReader reader(io.input);
  std::array<Token, 3> tokens;
  std::string_view piece;
  while (reader.next(piece) && !io.out.failed()) {
    readTokens(piece, tokens);
    if (isCommentMark(tokens[0])) continue;  // also every blank line: its token 1 is "0"
    resolver.classify(tokens);
  }
  resolver.writeListing();
  return kStatusOk;
}

}  // namespace pic14
