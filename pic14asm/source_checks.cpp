// Every finding about a source, each on the line and word it concerns.
#include "source_checks.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "device_checks.hpp"
#include "hints.hpp"
#include "line_reader.hpp"
#include "listing_format.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

std::string text(std::string_view s) {
  return std::string(s);
}

// The listing's own name for a diagnostic line: "ks_code" of "ks_code error ---".
std::string_view codeOf(std::string_view line) {
  return line.substr(0, line.find(' '));
}

bool isNumberWord(std::string_view word) {
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  return !word.empty() && word.front() >= '0' && word.front() <= '9';
}

constexpr std::string_view kCountWords[] = {"no operand", "one operand", "two operands"};
constexpr std::string_view kOnThisLine[] = {"no operand", "only one of its operands"};

// The labels and defined names nearest to a name that finds neither.
class Suggestions {
 public:
  explicit Suggestions(const ResolveReport& resolved) {
    for (const Statement* s : resolved.defines()) defineNames_.push_back(s->tokens[1].text);
    for (const Statement* s : resolved.labels()) labelNames_.push_back(s->labelName());
  }
  std::vector<std::string_view> nearest(std::string_view name, bool labelsToo) const {
    std::vector<std::string_view> candidates = defineNames_;
    if (labelsToo) candidates.insert(candidates.end(), labelNames_.begin(), labelNames_.end());
    return nearestWords(name, candidates);
  }

 private:
  std::vector<std::string_view> labelNames_;
  std::vector<std::string_view> defineNames_;
};

// An operand as written, and what resolve made of it.
struct Operand {
  SourceWord written;
  bool carried = false;
  std::string_view resolved;
  const Statement* define = nullptr;  // the definition that replaced it
  const Statement* label = nullptr;   // the label whose address replaced it
  std::uint32_t definedBy = kNoStatement;
};

struct FieldNames {
  Field field;
  std::string_view name;
};
constexpr FieldNames kFieldNames[] = {
    {Field::Direction, "destination"}, {Field::BitNumber, "bit number"},
    {Field::Register, "register"},     {Field::Literal, "literal"},
    {Field::Address, "address"},       {Field::None, "operand"},
};

std::string_view fieldName(Field field) {
  for (const FieldNames& f : kFieldNames)
    if (f.field == field) return f.name;
  return "operand";
}

// The fields of a form in operand order: operand 1's field, then operand 2's.
std::array<Field, 2> operandFields(Form form) {
  return {fieldOfOperand(form, 1), fieldOfOperand(form, 2)};
}

std::string codeList(const std::vector<std::string_view>& codes) {
  if (codes.empty()) return "";
  std::string list = " [";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) list += ", ";
    list += codes[i];
  }
  return list + "]";
}

std::string lineRef(const Statement* s) {
  return "line " + std::to_string(s->line());
}

class Checker {
 public:
  Checker(const CheckInput& input, Diagnostics& out)
      : in_(input), resolved_(input.resolved), suggestions_(input.resolved), out_(out) {}
  void run();

 private:
  void checkLongLines();
  void checkDropped(const Statement& s);
  void checkExtraWords(const Statement& s);
  void checkCarriedDirectiveWords(const Statement& s);
  void checkMnemonicAsName(const Statement& s);
  void checkLabels();
  void checkDefines();
  void checkOrg(const Statement& s);
  void checkInstructions();
  void checkInstruction(const Statement& s);
  void checkOperand(const Statement& s, Operand op, Field field,
                    const std::vector<std::string_view>& codes);
  void checkAddresses();
  Operand operandOf(const Statement& s, int index) const;
  // what replaced the operand; looked up only for a message, as most need none
  void findNames(const Statement& s, Operand& op) const;
  std::string hexPairProblem(const Statement& s, const Operand& op, Field field) const;
  std::string addressProblem(const Statement& s, const Operand& op) const;
  std::string numberProblem(const Statement& s, const Operand& op, Field field) const;
  std::string describe(const Operand& op, Field field) const;
  void noteCarried(Diagnostic& d, const Operand& op) const;
  bool isDefinedName(std::string_view word) const {
    return resolved_.symbols().lookup(word).definedText.has_value();
  }

  const CheckInput& in_;
  const ResolveReport& resolved_;
  Suggestions suggestions_;
  Diagnostics& out_;
};

void Checker::run() {
  checkLongLines();
  for (const Statement& s : resolved_.statements()) {
    if (s.kind == StatementKind::Dropped) {
      checkDropped(s);
      continue;
    }
    checkExtraWords(s);
    if (s.kind == StatementKind::Directive) {
      checkCarriedDirectiveWords(s);
      checkMnemonicAsName(s);
      if (s.directive == Directive::Org) checkOrg(s);
    }
  }
  checkLabels();
  checkDefines();
  checkInstructions();
  checkAddresses();
}

void Checker::checkLongLines() {
  for (std::uint32_t line = 1; line <= resolved_.lineCount(); ++line) {
    if (resolved_.pieceCount(line) < 2) continue;
    out_.warning(Warning::LongLine, {line, static_cast<std::uint32_t>(kMaxPiece + 1), 1},
                 "line of " + std::to_string(resolved_.lineText(line).size()) +
                     " characters: from character " + std::to_string(kMaxPiece + 1) +
                     " on it is read as a line of its own");
  }
}

void Checker::checkDropped(const Statement& s) {
  std::string message = describeDroppedLine(s);
  if (in_.keepGoing) {
    out_.warning(Warning::DroppedLine, placeOf(s.word(0)), std::move(message));
  } else {
    out_.error(placeOf(s.word(0)), std::move(message));
  }
}

// Extra words are this format's remarks; a number or a defined name there
// most likely was meant as an operand.
void Checker::checkExtraWords(const Statement& s) {
  const int count = s.operandCount();
  if (s.wordCount <= count + 1 || !out_.warningsWanted()) return;
  const SourceWord& extra = s.word(static_cast<std::size_t>(count + 1));
  const bool isName = isDefinedName(extra.text);
  if (!isNumberWord(extra.text) && !isName) return;
  std::string statement = text(s.word(0).text);
  for (int i = 1; i <= count; ++i)
    statement += " " + text(s.word(static_cast<std::size_t>(i)).text);
  out_.warning(Warning::IgnoredWord, placeOf(extra),
               quoted(extra.text) + " after " + statement + " is ignored: " + text(s.word(0).text) +
                   " takes " + text(kCountWords[count]) +
                   " (words after a statement are a remark)");
}

void Checker::noteCarried(Diagnostic& d, const Operand& op) const {
  const SourceWord& w = op.written;
  if (w.line == 0) return;
  if (w.column == 0) {
    d.notes.push_back({{w.line, 0, 0}, "the blank line here set it to \"0\""});
    return;
  }
  d.notes.push_back({placeOf(w), quoted(w.text) + " is written here"});
}

void Checker::checkCarriedDirectiveWords(const Statement& s) {
  const int count = s.operandCount();
  const std::string name = text(directiveName(s.directive));
  for (int i = 1; i <= count; ++i) {
    if (s.wordCount > i) continue;
    const SourceWord& w = s.tokens[static_cast<std::size_t>(i)];
    const std::string which = i == 1 ? "its first word" : "its second word";
    if (w.line == 0) {
      out_.error(placeOf(s.word(0)), name + " needs " + std::to_string(count) +
                                         (count == 1 ? " word" : " words") + " after it; " + which +
                                         " is missing");
      continue;
    }
    Operand op;
    op.written = w;
    Diagnostic& d =
        out_.warning(Warning::CarryOver, placeOf(s.word(0)),
                     name + " has " + std::to_string(s.wordCount - 1) + " of its " +
                         std::to_string(count) + " words on this line; " + which + ", " +
                         quoted(w.text) + ", is taken over from line " + std::to_string(w.line));
    noteCarried(d, op);
  }
}

// encode reads the word after a directive as a mnemonic; a name that is one
// makes it encode the line as that instruction.
void Checker::checkMnemonicAsName(const Statement& s) {
  const SourceWord& name = s.tokens[1];
  if (findInstruction(name.text) == nullptr) return;
  const std::string directive = text(directiveName(s.directive));
  const SourcePlace place = s.wordCount > 1 ? placeOf(name) : placeOf(s.word(0));
  out_.error(place, directive + " " + text(name.text) +
                        ": encode reads this line of the resolved listing as the instruction " +
                        text(name.text) + "; rename it, for example " + text(name.text) + "_");
}

void Checker::checkLabels() {
  for (const Statement* s : resolved_.labels()) {
    const std::string_view written = s->tokens[1].text;
    if (written.size() > kLabelLength && s->wordCount > 1) {
      const std::string_view stored = s->labelName();
      out_.warning(Warning::LongLabel, placeOf(s->tokens[1]),
                   "label " + text(written) + " is longer than the " +
                       std::to_string(kLabelLength) + " characters that count: it is " +
                       text(stored) + ", and an operand must be written " + text(stored) +
                       " to find it");
    }
    // resolve names the first label of the same name for every later one
    const Statement* other = resolved_.statement(s->sameNameBefore);
    if (other == nullptr) continue;
    const std::string_view otherWritten = other->tokens[1].text;
    if (otherWritten.empty()) continue;
    const std::string_view stored = other->labelName();
    std::string message = "label " + text(written) + " is defined twice";
    if (!namesEqual(written, otherWritten))
      message += " (" + text(otherWritten) + " at " + lineRef(other) + " is also " + text(stored) +
                 " once cut to " + std::to_string(kLabelLength) + " characters)";
    message += ": CALL and GOTO would take the first, instructions with two operands the last";
    Diagnostic& d = out_.error(placeOf(s->tokens[1]), message);
    d.notes.push_back({placeOf(other->tokens[1]), "the first " + text(stored) + " is here"});
  }
}

void Checker::checkDefines() {
  for (const Statement* s : resolved_.defines()) {
    const Statement* before = resolved_.statement(s->sameNameBefore);
    if (before == nullptr) continue;
    const Statement* last = resolved_.statement(
        resolved_.symbols().origins(resolved_.symbols().lookup(s->tokens[1].text)).definition);
    Diagnostic& d =
        out_.warning(Warning::Redefined, placeOf(s->tokens[1]),
                     text(s->tokens[1].text) + " is defined again: the last definition, " +
                         quoted(last != nullptr ? last->tokens[2].text : s->tokens[2].text) +
                         ", counts for every use, also above it");
    d.notes.push_back(
        {placeOf(before->tokens[1]),
         text(before->tokens[1].text) + " is defined here as " + quoted(before->tokens[2].text)});
  }
}

void Checker::checkOrg(const Statement& s) {
  const SourceWord& w = s.tokens[1];
  if (w.line == 0) return;
  std::string_view digits = w.text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  const std::size_t stop = std::min(digits.find_first_not_of("0123456789"), digits.size());
  if (stop == digits.size() && stop > 0) return;
  const long value = parseDecimal16(w.text).value;
  std::string message = "#ORG " + quoted(w.text) + " reads as " + std::to_string(value) +
                        ": the number is decimal and ";
  message += stop == 0 ? "this word has no digit" : "stops at " + quoted(digits.substr(stop, 1));
  if (const auto other = readOtherNotation(w.text))
    message += "; write #ORG " + std::to_string(*other);
  const SourcePlace place = s.wordCount > 1 ? placeOf(w) : placeOf(s.word(0));
  out_.warning(Warning::NotDecimal, place, message);
}

Operand Checker::operandOf(const Statement& s, int index) const {
  const ResolvedOperand& resolved = s.operands[static_cast<std::size_t>(index - 1)];
  Operand op;
  op.written = s.tokens[static_cast<std::size_t>(index)];
  op.carried = s.wordCount <= index;
  op.resolved = resolved.text;
  op.definedBy = resolved.definedBy;
  return op;
}

void Checker::findNames(const Statement&, Operand& op) const {
  const Statement* origin = resolved_.statement(op.definedBy);
  if (origin == nullptr) return;
  (origin->directive == Directive::Def ? op.define : op.label) = origin;
}

std::string Checker::describe(const Operand& op, Field field) const {
  std::string what = text(fieldName(field)) + " " + quoted(op.written.text);
  if (op.define != nullptr)
    what += " (defined as " + quoted(op.define->tokens[2].text) + " at " + lineRef(op.define) + ")";
  if (op.label != nullptr)
    what += " (the label at " + lineRef(op.label) + ", address " +
            std::to_string(op.label->address) + ")";
  return what;
}

std::string Checker::hexPairProblem(const Statement& s, const Operand& op, Field field) const {
  const std::string_view t = op.resolved;
  const std::string what = describe(op, field);
  const std::string example = field == Field::Register ? "06" : "3F";
  if (op.label != nullptr)
    return what + " is a label, which stands for its address in decimal; a " +
           text(fieldName(field)) + " is two hex digits";
  if (const std::size_t comma = t.find(','); comma != std::string_view::npos) {
    std::string fixed(t);
    std::replace(fixed.begin(), fixed.end(), ',', ' ');
    return what + " has a comma in it: operands are separated by blanks; write " +
           text(s.word(0).text) + " " + fixed;
  }
  if (const auto value = readOtherNotation(t)) {
    if (*value > 0xFF) return what + " is out of range; write two hex digits, 00 to FF";
    return what +
           " is in another assembler's notation; this format writes two hex digits "
           "without prefix: " +
           twoHexDigits(*value);
  }
  if (const auto value = readHexDigits(t)) {
    if (*value > 0xFF) return what + " is out of range; write two hex digits, 00 to FF";
    if (t.size() == 2)
      return what + " has small letters; write hex digits in capitals: " + twoHexDigits(*value);
    return what + " is not two hex digits; write " + twoHexDigits(*value);
  }
  if (op.define != nullptr) return what + ", which is not two hex digits";
  const std::string near = didYouMean(suggestions_.nearest(op.written.text, false));
  return what + " is not two hex digits and no defined name" + near + "; write two hex digits, " +
         "such as " + example + ", or define the name: #DEF " + text(op.written.text) + " " +
         example;
}

std::string Checker::addressProblem(const Statement& s, const Operand& op) const {
  const std::string_view t = op.resolved;
  const Decimal16 number = parseDecimal16(t);
  const std::string range = "0 to " + std::to_string(in_.device.programWords - 1);
  if (number.hasDigits) {
    const std::string what = op.label != nullptr || op.define != nullptr
                                 ? describe(op, Field::Address)
                                 : "address " + text(t);
    return what + " is outside the program memory of the " + text(in_.device.name) + ", " + range;
  }
  const std::string_view name = op.written.text;
  if (op.define != nullptr)
    return describe(op, Field::Address) +
           ", which is no address; write a label or a decimal "
           "number, " +
           range;
  if (name.size() > kLabelLength) {
    const SymbolTable& symbols = resolved_.symbols();
    const Symbol cut = symbols.lookup(storedLabelName(name));
    if (const Statement* label = resolved_.statement(symbols.origins(cut).firstLabel)) {
      return text(name) + " is no label: a label keeps only its first " +
             std::to_string(kLabelLength) + " characters, so " + text(label->tokens[1].text) +
             " at " + lineRef(label) + " is " + text(label->labelName()) + "; write " +
             text(s.word(0).text) + " " + text(storedLabelName(name));
    }
  }
  if (const auto value = readOtherNotation(name))
    return "address " + quoted(name) +
           " is in another assembler's notation; CALL and GOTO take "
           "a label or a decimal number: " +
           std::to_string(*value);
  return text(name) + " is no label and no defined name" +
         didYouMean(suggestions_.nearest(name, true));
}

std::string Checker::numberProblem(const Statement&, const Operand& op, Field field) const {
  const std::string_view t = op.resolved;
  const Decimal16 number = parseDecimal16(t);
  const bool direction = field == Field::Direction;
  const std::string what = describe(op, field);
  const std::string expected =
      direction ? "write 0 to keep the result in W or 1 to write it to the register"
                : "write a bit number, 0 to 7";
  if (number.hasDigits)
    return what + (direction ? " is not 0 or 1; " : " is outside 0 to 7; ") + expected;
  if (op.define != nullptr) return what + ", which is no number; " + expected;
  if (direction && (namesEqual(t, "W") || namesEqual(t, "F")))
    return what + " is no number and no defined name; write " + (namesEqual(t, "W") ? "0" : "1") +
           ", or define it: #DEF " + text(t) + (namesEqual(t, "W") ? " 0" : " 1");
  return what + " is no number and no defined name" +
         didYouMean(suggestions_.nearest(op.written.text, false)) + "; " + expected;
}

void Checker::checkOperand(const Statement& s, Operand op, Field field,
                           const std::vector<std::string_view>& codes) {
  const bool stopsEarly = [&] {
    const std::string_view t = op.resolved;
    const std::size_t stop = std::min(t.find_first_not_of("0123456789"), t.size());
    return field == Field::Address && stop > 0 && stop < t.size();
  }();
  if (codes.empty() && (!out_.warningsWanted() || (!op.carried && !stopsEarly))) return;
  findNames(s, op);
  const SourcePlace place = op.carried ? placeOf(s.word(0)) : placeOf(op.written);
  const std::string mnemonic = text(s.word(0).text);
  if (codes.empty()) {
    if (field == Field::Address && !op.carried && op.define == nullptr && op.label == nullptr) {
      // a number that stops at a non-digit reads as its digits so far
      const std::string_view t = op.resolved;
      const std::size_t stop = std::min(t.find_first_not_of("0123456789"), t.size());
      if (stop > 0 && stop < t.size()) {
        std::string message = "address " + quoted(t) + " reads as " +
                              std::to_string(parseDecimal16(t).value) +
                              ": the number is decimal and stops at " + quoted(t.substr(stop, 1));
        if (const auto value = readOtherNotation(t)) message += "; write " + std::to_string(*value);
        out_.warning(Warning::NotDecimal, place, message);
      }
    }
    if (!op.carried || op.written.line == 0) return;
    Diagnostic& d = out_.warning(Warning::CarryOver, place,
                                 mnemonic + " has " + text(kOnThisLine[s.wordCount - 1]) +
                                     " on this line; its " + describe(op, field) +
                                     " is taken over from line " + std::to_string(op.written.line));
    noteCarried(d, op);
    return;
  }
  std::string message;
  if (op.written.line == 0) {
    message = mnemonic + " needs a " + text(fieldName(field)) + "; this line has none";
  } else if (field == Field::Register || field == Field::Literal) {
    message = hexPairProblem(s, op, field);
  } else if (field == Field::Address) {
    message = addressProblem(s, op);
  } else {
    message = numberProblem(s, op, field);
  }
  if (op.carried && op.written.line != 0)
    message += "; the line has no " + text(fieldName(field)) + " of its own and takes " +
               quoted(op.written.text) + " from line " + std::to_string(op.written.line);
  Diagnostic& d = out_.error(place, message + codeList(codes));
  if (op.carried) noteCarried(d, op);
}

void Checker::checkInstruction(const Statement& s) {
  const std::size_t resolvedLine = s.listingLine;
  if (s.listingLength + 1 > kMaxPiece) {
    out_.error(placeOf(s.word(0)),
               "this instruction's line in the resolved listing is " +
                   std::to_string(s.listingLength) +
                   " characters long, and encode reads a line in "
                   "pieces of " +
                   std::to_string(kMaxPiece) +
                   " bytes, its line end included; write shorter operands or replacement texts");
    return;
  }
  std::vector<std::string_view> codes[2];
  // encode reports in the order of the resolved listing's lines
  const auto& all = in_.encoded.diagnostics;
  const auto lower = std::partition_point(all.begin(), all.end(), [&](const OperandDiagnostic& d) {
    return d.place.line < resolvedLine;
  });
  for (auto d = lower; d != all.end() && d->place.line == resolvedLine; ++d) {
    const std::array<Field, 2> order = operandFields(s.row->form);
    const int index = d->field == order[1] ? 1 : 0;
    const std::string_view code = codeOf(d->text);
    if (std::find(codes[index].begin(), codes[index].end(), code) == codes[index].end())
      codes[index].push_back(code);
  }
  const std::array<Field, 2> order = operandFields(s.row->form);
  for (int i = 0; i < s.operandCount(); ++i)
    checkOperand(s, operandOf(s, i + 1), order[static_cast<std::size_t>(i)], codes[i]);
}

void Checker::checkInstructions() {
  for (const Statement* instruction : resolved_.instructions()) {
    const Statement& s = *instruction;
    if (s.address < 0 || s.address >= in_.device.programWords) {
      out_.error(placeOf(s.word(0)),
                 "address " + std::to_string(s.address) + " is outside the program memory of the " +
                     text(in_.device.name) + ", 0 to " +
                     std::to_string(in_.device.programWords - 1) + "; move it with #ORG");
    }
    checkInstruction(s);
  }
}

// Two instructions at one address: the HEX could hold only one of them.
void Checker::checkAddresses() {
  // the addresses of program memory in a table, any others in a map
  std::vector<const Statement*> inMemory(in_.device.programWords, nullptr);
  std::unordered_map<std::int16_t, const Statement*> outside;
  for (const Statement* s : resolved_.instructions()) {
    const bool fits = s->address >= 0 && s->address < in_.device.programWords;
    const Statement*& first =
        fits ? inMemory[static_cast<std::size_t>(s->address)] : outside[s->address];
    if (first == nullptr) {
      first = s;
      continue;
    }
    Diagnostic& d = out_.error(placeOf(s->word(0)),
                               "a second instruction at address " + std::to_string(s->address) +
                                   ": " + lineRef(first) + " has this address already");
    d.notes.push_back({placeOf(first->word(0)),
                       "the first instruction at address " + std::to_string(s->address)});
  }
}

}  // namespace

void checkSource(const CheckInput& input, Diagnostics& diagnostics) {
  Checker(input, diagnostics).run();
  checkDevice(input, diagnostics);
}

std::unordered_map<std::uint32_t, Silence> readSilences(const ResolveReport& model,
                                                        Diagnostics& diagnostics) {
  std::unordered_map<std::uint32_t, Silence> silences;
  for (const Statement& s : model.statements()) {
    const std::string_view piece = model.lineText(s.line()).substr(s.pieceStart, kMaxPiece);
    // the remark follows the statement's own words; a dropped line has only its first
    const auto ownWords = static_cast<std::size_t>(1 + s.operandCount());
    auto silence = readSilence(piece, s.pieceStart + 1, ownWords);
    if (!silence) continue;
    for (const auto& [column, word] : silence->unknown) {
      const std::vector<std::string_view> near = nearestWords(word, warningNames());
      diagnostics.warning(Warning::UnknownWarning,
                          {s.line(), column, static_cast<std::uint32_t>(word.size())},
                          quoted(word) + " after nowarn is no warning's name" + didYouMean(near) +
                              ", so this line's warnings are not silenced by it");
    }
    Silence& kept = silences[s.line()];
    kept.all = kept.all || silence->all;
    kept.names |= silence->names;
  }
  return silences;
}

}  // namespace pic14
