// The source as the first pass reads it, with every word's place: lines and
// pieces, the tokens each statement takes (carried over or its own), the
// location counter, and the resolved listing's sections in source order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "instruction_set.hpp"

namespace pic14 {

/// A word of the source and where it stands. A token set by a blank line
/// has column 0; a token that no line has set yet has line 0.
struct SourceWord {
  std::string_view text;
  std::uint32_t line = 0;
  std::uint32_t column = 0;  ///< 1-based byte offset in its line
};

/// What a statement line is, by its first word.
enum class StatementKind : std::uint8_t { Instruction, Directive, Dropped };

/// One line (or one piece of a long line) that is neither blank nor a comment.
struct Statement {
  const Instruction* row = nullptr;  ///< for instructions
  std::array<SourceWord, 3> tokens;  ///< as the first pass takes them
  std::uint32_t pieceStart = 0;      ///< offset of the piece in its line
  std::int16_t address = 0;          ///< the location counter when read
  StatementKind kind = StatementKind::Dropped;
  Directive directive = Directive::Lbl;
  std::uint8_t wordCount = 0;  ///< how many words the piece has, at most 4
  // the fourth word, by its place after the first: a statement keeps few bytes
  std::uint8_t fourthOffset = 0;
  std::uint8_t fourthSize = 0;

  /// The piece's own first four words: the tokens it sets, then the fourth.
  SourceWord word(std::size_t i) const {
    if (i < 3) return tokens[i];
    return {std::string_view(tokens[0].text.data() + fourthOffset, fourthSize), tokens[0].line,
            tokens[0].column + fourthOffset};
  }
  std::uint32_t line() const { return tokens[0].line; }
  /// Operand words the statement reads after its first word.
  int operandCount() const;
};

/// The source read line by line with the first pass's rules.
class SourceModel {
 public:
  /// Reads source: CRs dropped, Ctrl-Z ends it, pieces of at most 255 bytes.
  /// The words are views into source, which must outlive the model.
  explicit SourceModel(std::string_view source);

  /// The text of a line (1-based), without its line end.
  std::string_view lineText(std::uint32_t line) const;
  std::uint32_t lineCount() const { return static_cast<std::uint32_t>(lines_.size()); }
  /// Lines longer than one piece: (line, length).
  const std::vector<std::pair<std::uint32_t, std::size_t>>& longLines() const { return longLines_; }

  /// Every statement in source order.
  const std::vector<Statement>& statements() const { return statements_; }
  /// The statements behind the resolved listing's sections, each in source
  /// order: #CNF and #DAT lines, labels, defined names, instructions.
  const std::vector<const Statement*>& passThrough() const { return passThrough_; }
  const std::vector<const Statement*>& labels() const { return labels_; }
  const std::vector<const Statement*>& defines() const { return defines_; }
  const std::vector<const Statement*>& instructions() const { return instructions_; }
  /// The statement behind a line of the resolved listing (1-based), or null.
  const Statement* resolvedLine(std::size_t line) const;

 private:
  void readPiece(std::string_view piece, std::uint32_t line, std::uint32_t start);
  void addStatement(const Statement& statement);

  std::string withoutCr_;  // a copy of the source where it holds CRs
  std::string_view text_;  // the source as read: CRs dropped, cut at Ctrl-Z
  std::vector<std::string_view> lines_;
  std::vector<std::pair<std::uint32_t, std::size_t>> longLines_;
  std::array<SourceWord, 3> tokens_;
  std::int16_t locationCounter_ = 0;
  std::vector<Statement> statements_;
  std::vector<const Statement*> passThrough_;
  std::vector<const Statement*> labels_;
  std::vector<const Statement*> defines_;
  std::vector<const Statement*> instructions_;
};

/// Operand words that a directive reads: #ORG and #LBL one, the others two.
int directiveOperandCount(Directive directive);

}  // namespace pic14
