// The first pass: statement classification, address assignment and the
// resolved listing.
#include "resolve.hpp"

#include <array>
#include <string>

#include "instruction_set.hpp"
#include "instruction_table.hpp"
#include "symbol_table.hpp"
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
  void hashOperands(PendingEntry& pending) const;
  void prefetchOperands(const PendingEntry& pending) const;
  void writeInstruction(const PendingEntry& pending);

  TextWriter& out_;
  std::int16_t locationCounter_ = 0;
  InstructionTable instructions_;
  SymbolTable symbols_;
};

void Resolver::addInstruction(const Instruction& row, const std::array<Token, 3>& tokens) {
  instructions_.add({&row, lowerCaseLetters(tokens[0]), operandCount(row.form), locationCounter_,
                     tokens[1], tokens[2]});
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
      symbols_.addLabel(std::string_view(tokens[1]).substr(0, kLabelLength), locationCounter_);
      break;
    case Directive::Def:
      symbols_.addDefine(tokens[1], tokens[2]);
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
  const Symbol symbol = symbols_.lookup(operand, hash);
  if (symbol.definedText) return appendText(at, *symbol.definedText);
  if (symbol.labels)
    return appendDecimal(at, firstLabelWins ? symbol.labels->first : symbol.labels->last);
  return appendText(at, operand);
}

void Resolver::hashOperands(PendingEntry& pending) const {
  const InstructionEntry& entry = pending.entry;
  if (entry.operandCount >= 1) {
    pending.hash1 = symbols_.hashOf(entry.operand1);
    symbols_.prefetchBucket(pending.hash1);
  }
  if (entry.operandCount == 2) {
    pending.hash2 = symbols_.hashOf(entry.operand2);
    symbols_.prefetchBucket(pending.hash2);
  }
}

void Resolver::prefetchOperands(const PendingEntry& pending) const {
  if (pending.entry.operandCount >= 1) symbols_.prefetchEntry(pending.hash1);
  if (pending.entry.operandCount == 2) symbols_.prefetchEntry(pending.hash2);
}

void Resolver::writeListing() {
  symbols_.forEachLabel([&](std::string_view name, std::int16_t address) {
    out_.put("#LBL ").put(name).put(' ').putInt(address).put('\n');
  });
  symbols_.forEachDefine([&](std::string_view name, std::string_view text) {
    out_.put("#DEF ").put(name).put(' ').put(text).put('\n');
  });
  // An operand's bucket is fetched kAhead entries before it is looked up,
  // and the entry the bucket names half as many: the lookup finds both in
  // cache.
  constexpr std::size_t kAhead = 32;
  std::array<PendingEntry, kAhead> pending;
  std::size_t count = 0;
  instructions_.forEach([&](const InstructionEntry& entry) {
    PendingEntry& slot = pending[count++ % kAhead];
    if (count > kAhead) writeInstruction(slot);
    slot.entry = entry;
    hashOperands(slot);
    if (count > kAhead / 2) prefetchOperands(pending[(count - kAhead / 2 - 1) % kAhead]);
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
  at = appendMnemonic(at, *entry.row, entry.lowerCase);
  if (entry.operandCount == 1) {
    *at++ = ' ';
    // of one-operand instructions, the first label wins
    at = appendOperand(at, entry.operand1, pending.hash1, true);
  } else if (entry.operandCount == 2) {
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
