// The device checks: one walk through the program that follows RP0 and
// PCLATH<4:3> through straight-line code, and the configuration memory and
// data EEPROM that #CNF and #DAT write.
#include "device_checks.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "hints.hpp"
#include "operand_fields.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

std::string text(std::string_view s) {
  return std::string(s);
}

std::string hexDigits(unsigned long value, int digits) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  return out;
}

std::string lineRef(const Statement* s) {
  return "line " + std::to_string(s->line());
}

// The instructions whose effects the walk knows, by opcode; their names come
// from the instruction table, the one place that spells them.
constexpr std::uint16_t kBcf = 0x1000;
constexpr std::uint16_t kBsf = 0x1400;
constexpr std::uint16_t kClrf = 0x0180;
constexpr std::uint16_t kCall = 0x2000;

// Where control goes after an instruction.
enum class Flow : std::uint8_t { Next, Skip, Jump, Call };

struct FlowRow {
  std::uint16_t opcode;
  Flow flow;
};
// every instruction not listed goes on to the next one
constexpr FlowRow kFlows[] = {
    {0x0B00, Flow::Skip}, {0x0F00, Flow::Skip},  // DECFSZ, INCFSZ
    {0x1800, Flow::Skip}, {0x1C00, Flow::Skip},  // BTFSC, BTFSS
    {0x2800, Flow::Jump}, {0x0008, Flow::Jump},  // GOTO, RETURN
    {0x3400, Flow::Jump}, {0x0009, Flow::Jump},  // RETLW, RETFIE
    {kCall, Flow::Call},
};

constexpr bool isOpcode(std::uint16_t opcode) {
  return std::any_of(kInstructions.begin(), kInstructions.end(),
                     [opcode](const Instruction& row) { return row.opcode == opcode; });
}
static_assert(isOpcode(kBcf) && isOpcode(kBsf) && isOpcode(kClrf));
static_assert(std::all_of(std::begin(kFlows), std::end(kFlows),
                          [](const FlowRow& row) { return isOpcode(row.opcode); }));

std::string_view mnemonicOf(std::uint16_t opcode) {
  for (const Instruction& row : kInstructions)
    if (row.opcode == opcode) return row.mnemonic;
  return {};
}

Flow flowOf(const Instruction& row) {
  for (const FlowRow& f : kFlows)
    if (f.opcode == row.opcode) return f.flow;
  return Flow::Next;
}

// Core registers, the same in every bank.
constexpr std::uint8_t kPcl = 0x02;
constexpr std::uint8_t kStatus = 0x03;
constexpr std::uint8_t kPclath = 0x0A;
constexpr std::uint8_t kRp0Bit = 5;
constexpr std::uint8_t kPageBit = 3;  // PCLATH<3> becomes PC<11>, PCLATH<4> PC<12>
constexpr long kPageSize = 2048;

// The bits the walk follows: RP0, then PCLATH<3> and PCLATH<4>.
struct TrackedBit {
  std::uint8_t offset;
  std::uint8_t bit;
};
constexpr std::array<TrackedBit, 3> kTracked{
    {{kStatus, kRp0Bit}, {kPclath, kPageBit}, {kPclath, kPageBit + 1}}};
constexpr std::size_t kRp0 = 0;
constexpr std::size_t kFirstPageBit = 1;

// What is known of one bit before an instruction.
struct KnownBit {
  bool known = false;
  bool value = false;
  const Statement* setBy = nullptr;  // null: as at reset
};
using BitState = std::array<KnownBit, kTracked.size()>;

BitState resetState() {
  BitState state;
  for (KnownBit& b : state) b.known = true;
  return state;
}

// The bits where control arrives by two paths: known only where both agree,
// as set on the first path (the one that surely ran).
BitState merged(const BitState& a, const BitState& b) {
  BitState m;
  for (std::size_t i = 0; i < m.size(); ++i)
    if (a[i].known && b[i].known && a[i].value == b[i].value) m[i] = a[i];
  return m;
}

bool isHexDigit(char c) {
  return capitalHexDigit(foldAscii(c)) >= 0;
}

// An instruction with its operands as resolve left them.
struct Decoded {
  const Statement* statement = nullptr;
  std::optional<std::uint8_t> reg;     // the register operand, 00 to FF
  int second = 0;                      // destination or bit number
  std::optional<std::int16_t> target;  // of CALL and GOTO, when in the part
  std::string_view resolved;           // operand 1 after resolve
  bool readable = true;                // every operand is one that encode takes
};

// The register operand as encode reads it.
void decodeRegister(Decoded& d, std::string_view text) {
  const HexPairField pair = readHexPair(text);
  if (pair.ok()) d.reg = static_cast<std::uint8_t>(pair.value);
  d.readable = pair.ok();
}

// The second operand as encode reads it: a destination or a bit number.
void decodeSecond(Decoded& d, const DecimalField& field) {
  d.second = field.value;
  d.readable = d.readable && field.ok;
}

Decoded decode(const Statement& s, long programWords) {
  Decoded d;
  d.statement = &s;
  const std::string_view first = s.operands[0].text;
  const std::string_view second = s.operands[1].text;
  d.resolved = first;
  switch (s.row->form) {
    case Form::Register:
      decodeRegister(d, first);
      break;
    case Form::RegisterDirection:
      decodeRegister(d, first);
      decodeSecond(d, readDirection(second));
      break;
    case Form::RegisterBit:
      decodeRegister(d, first);
      decodeSecond(d, readBitNumber(second));
      break;
    case Form::Address: {
      const DecimalField target = readAddress(first, programWords);
      if (target.ok) d.target = target.value;
      break;
    }
    case Form::Literal:
    case Form::NoOperand:
      break;
  }
  return d;
}

bool writesRegister(const Decoded& d) {
  switch (d.statement->row->form) {
    case Form::Register:
      return true;
    case Form::RegisterDirection:
      return d.second != 0;
    case Form::RegisterBit:
      return d.statement->row->opcode == kBcf || d.statement->row->opcode == kBsf;
    case Form::Literal:
    case Form::Address:
    case Form::NoOperand:
      return false;
  }
  return false;
}

// The tracked bits after d, on the path where it runs: BSF and BCF set one
// bit, CLRF clears them all, any other write leaves its register unknown.
BitState effect(const BitState& before, const Decoded& d) {
  if (!d.readable) return {};
  if (!d.reg || !writesRegister(d)) return before;
  BitState after = before;
  const std::uint16_t opcode = d.statement->row->opcode;
  for (std::size_t i = 0; i < kTracked.size(); ++i) {
    if (kTracked[i].offset != (*d.reg & 0x7F)) continue;
    if (opcode == kBsf || opcode == kBcf) {
      if (d.second == kTracked[i].bit) after[i] = {true, opcode == kBsf, d.statement};
    } else if (opcode == kClrf) {
      after[i] = {true, false, d.statement};
    } else {
      after[i] = {};
    }
  }
  return after;
}

Flow flowOf(const Decoded& d) {
  // a write to PCL is a computed jump
  if (d.readable && d.reg && (*d.reg & 0x7F) == kPcl && writesRegister(d)) return Flow::Jump;
  return flowOf(*d.statement->row);
}

// The statement as written: its mnemonic and operands, "BCF STATUS RP0".
std::string statementText(const Statement& s) {
  std::string out(s.tokens[0].text);
  for (int i = 1; i <= s.operandCount(); ++i) {
    out += ' ';
    out += s.tokens[static_cast<std::size_t>(i)].text;
  }
  return out;
}

// Registers that the part lacks but other parts have: most likely the
// program was written for one of those, and -p was left out. The part
// named is the one whose registers the #DEF lines name best.
std::string otherPartsAdvice(const Device& device, std::vector<std::uint16_t> addresses,
                             const std::vector<const Statement*>& defines) {
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  auto reaches = [](const Device& part, std::uint16_t address) {
    return hasDataAddress(part, address) ||
           (part.banks == 4 && hasDataAddress(part, static_cast<std::uint16_t>(address + 0x100)));
  };
  // how many #DEF NAME VALUE lines give a register of the part its address
  auto namesMatched = [&](const Device& part) {
    std::size_t matched = 0;
    for (const Statement* s : defines) {
      const Register* known = findRegister(part, s->tokens[1].text);
      const auto value = readHexDigits(s->tokens[2].text);
      if (known == nullptr || !value) continue;
      matched += static_cast<std::size_t>(
          std::any_of(known->addresses.begin(), known->addresses.end(),
                      [&](std::uint16_t a) { return (a & 0xFFu) == *value; }));
    }
    return matched;
  };
  std::vector<const Device*> parts;
  const Device* best = nullptr;
  std::size_t bestMatched = 0;
  for (const Device& part : knownDevices()) {
    if (&part == &device || !std::all_of(addresses.begin(), addresses.end(),
                                         [&](std::uint16_t a) { return reaches(part, a); }))
      continue;
    parts.push_back(&part);
    // the names decide; between parts they fit alike, the larger memory
    const std::size_t matched = namesMatched(part);
    if (best == nullptr || matched > bestMatched ||
        (matched == bestMatched && part.programWords > best->programWords)) {
      best = &part;
      bestMatched = matched;
    }
  }
  if (parts.empty()) return "";
  std::string registers;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) registers += i + 1 == addresses.size() ? " and " : ", ";
    registers += hexDigits(addresses[i], 2);
  }
  std::string advice = "the " + std::string(device.name) + " lacks " +
                       (addresses.size() == 1 ? "register " : "registers ") + registers + ", ";
  const std::string command = "pic14asm -p " + std::string(best->name);
  if (parts.size() == 1)
    return advice + "which the " + std::string(best->name) + " has: if the program is for it, " +
           "write " + command;
  // a long list of parts says little; their number and the likeliest say enough
  constexpr std::size_t kPartsListed = 6;
  if (parts.size() > kPartsListed)
    return advice + "which " + std::to_string(parts.size()) + " other parts have: name the " +
           "program's part with -p, such as " + command;
  advice += "which these parts have: ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) advice += ", ";
    advice += parts[i]->name;
  }
  return advice + "; name the program's part with -p, such as " + command;
}

class DeviceChecker {
 public:
  DeviceChecker(const CheckInput& input, Diagnostics& out)
      : in_(input), device_(input.device), out_(out) {}
  void run();

 private:
  void walk();
  void checkRegister(const Decoded& d, const BitState& state);
  void checkPage(const Decoded& d, const BitState& state);
  void checkPassThrough();
  std::optional<unsigned long> configAddress(const Statement& s);
  std::optional<unsigned long> eepromAddress(const Statement& s);
  void checkValue(const Statement& s);
  std::string describeRegister(const Decoded& d) const;
  bool isReachable(std::uint16_t address) const;
  SourcePlace operandPlace(const Statement& s, int index) const {
    const std::size_t i = static_cast<std::size_t>(index);
    return s.wordCount > index ? placeOf(s.tokens[i]) : placeOf(s.word(0));
  }

  const CheckInput& in_;
  const Device& device_;
  Diagnostics& out_;
  std::vector<std::uint16_t> unimplemented_;  // register operands the part lacks
};

void DeviceChecker::run() {
  walk();
  checkPassThrough();
  // without -p the part is the 16F84A: registers it lacks most likely mean -p was forgotten
  if (Diagnostic* first = out_.first(Warning::Unimplemented);
      first != nullptr && &device_ == &defaultDevice()) {
    const std::string advice = otherPartsAdvice(device_, unimplemented_, in_.resolved.defines());
    if (!advice.empty()) first->notes.push_back({first->place, advice});
  }
}

// Straight-line code from reset: a label, an #ORG or an instruction reached
// only by a jump leaves every bit unknown; a skip before an instruction
// joins the states of both ways past it.
void DeviceChecker::walk() {
  BitState state = resetState();
  bool mayBeSkipped = false;
  bool seenInstruction = false;
  for (const Statement& s : in_.resolved.statements()) {
    if (s.kind == StatementKind::Directive) {
      if (s.directive == Directive::Lbl) state = {};
      if (s.directive == Directive::Org) {
        // an #ORG 0 before the first instruction is the reset vector
        const bool resetVector = !seenInstruction && parseDecimal16(s.tokens[1].text).value == 0;
        state = resetVector ? resetState() : BitState{};
        mayBeSkipped = false;
      }
      continue;
    }
    if (s.kind != StatementKind::Instruction) continue;
    seenInstruction = true;
    const Decoded d = decode(s, device_.programWords);
    checkRegister(d, state);
    checkPage(d, state);
    const Flow flow = flowOf(d);
    BitState next = flow == Flow::Jump || flow == Flow::Call ? BitState{} : effect(state, d);
    if (mayBeSkipped) next = flow == Flow::Jump ? state : merged(state, next);
    mayBeSkipped = flow == Flow::Skip;
    state = next;
  }
}

bool DeviceChecker::isReachable(std::uint16_t address) const {
  // RP1 may add 100 on a part of four banks
  return hasDataAddress(device_, address) ||
         (device_.banks == 4 &&
          hasDataAddress(device_, static_cast<std::uint16_t>(address + 0x100)));
}

std::string DeviceChecker::describeRegister(const Decoded& d) const {
  const SourceWord& written = d.statement->tokens[1];
  const Statement* definition = in_.resolved.statement(d.statement->operands[0].definedBy);
  if (definition == nullptr || definition->directive != Directive::Def)
    return "register " + text(d.resolved);
  return "register " + quoted(written.text) + " (defined as " + quoted(d.resolved) + " at " +
         lineRef(definition) + ")";
}

void DeviceChecker::checkRegister(const Decoded& d, const BitState& state) {
  if (!d.readable || !d.reg || !out_.warningsWanted()) return;
  const Statement& s = *d.statement;
  const std::uint16_t reg = *d.reg;
  const SourcePlace place = operandPlace(s, 1);
  const std::string device = text(device_.name);
  if (!isReachable(reg)) {
    std::string message = describeRegister(d) + " is not implemented on the " + device;
    if (device_.banks == 4) message += " (nor is " + hexDigits(reg + 0x100u, 3) + ")";
    out_.warning(Warning::Unimplemented, place, message);
    unimplemented_.push_back(reg);
    return;
  }
  const KnownBit& rp0 = state[kRp0];
  const bool bank = reg >= kBankSize;
  if (!rp0.known || rp0.value == bank || isSameInEveryBank(device_, reg)) return;
  const auto reached = static_cast<std::uint16_t>((reg % kBankSize) + (rp0.value ? kBankSize : 0));
  std::string message = describeRegister(d) + " is in bank " + (bank ? "1" : "0") +
                        ", but RP0 selects bank " + (rp0.value ? "1" : "0") + " here";
  message += rp0.setBy == nullptr
                 ? " (as at reset)"
                 : " (" + statementText(*rp0.setBy) + " at " + lineRef(rp0.setBy) + ")";
  message += ", so this " + text(s.tokens[0].text) + " reaches " + hexDigits(reached, 2);
  if (!isReachable(reached)) message += ", which the " + device + " does not have";
  message += "; select bank " + std::string(bank ? "1" : "0") + " first (" +
             text(mnemonicOf(bank ? kBsf : kBcf)) + " " + hexDigits(kStatus, 2) + " " +
             std::to_string(kRp0Bit) + ")";
  Diagnostic& diagnostic = out_.warning(Warning::Bank, place, message);
  if (rp0.setBy != nullptr)
    diagnostic.notes.push_back({placeOf(rp0.setBy->word(0)),
                                "RP0 is set to " + std::string(rp0.value ? "1" : "0") + " here"});
}

// PCLATH<4:3> where the walk knows them, elsewhere presumed to hold this
// instruction's own page, as code that stays in its page leaves them.
void DeviceChecker::checkPage(const Decoded& d, const BitState& state) {
  const long pages = device_.programWords / kPageSize;
  if (pages < 2 || !d.target || !out_.warningsWanted()) return;
  const Statement& s = *d.statement;
  const long target = *d.target;
  if (s.address < 0 || s.address >= device_.programWords) return;
  const long targetPage = target / kPageSize;
  const long ownPage = s.address / kPageSize;
  const std::size_t pageBits = pages > 2 ? 2 : 1;

  long presumed = 0;
  std::vector<std::pair<const Statement*, std::size_t>> setters;  // of known bits that are wrong
  bool knownWrong = false;
  std::string setting;  // BSF 0A 3, BCF 0A 4: the bits to change
  for (std::size_t i = 0; i < pageBits; ++i) {
    const KnownBit& b = state[kFirstPageBit + i];
    const bool bit = b.known ? b.value : ((ownPage >> i) & 1) != 0;
    const bool want = ((targetPage >> i) & 1) != 0;
    if (bit) presumed |= 1L << i;
    if (bit == want) continue;
    if (!setting.empty()) setting += ", ";
    setting += text(mnemonicOf(want ? kBsf : kBcf)) + " " + hexDigits(kPclath, 2) + " " +
               std::to_string(kPageBit + i);
    if (!b.known) continue;
    knownWrong = true;
    const bool seen = std::any_of(setters.begin(), setters.end(),
                                  [&](const auto& setter) { return setter.first == b.setBy; });
    if (b.setBy != nullptr && !seen) setters.emplace_back(b.setBy, i);
  }
  if (presumed == targetPage) return;

  const std::string bitsName = pageBits == 2 ? "PCLATH bits 4:3" : "PCLATH bit 3";
  std::string bitsValue;
  for (std::size_t i = pageBits; i-- > 0;) bitsValue += (targetPage >> i) & 1 ? '1' : '0';
  const std::string mnemonic = text(s.tokens[0].text);
  const std::string_view written = s.tokens[1].text;
  std::string message = mnemonic + " " + text(written) + ": ";
  message += written == d.resolved ? "address " + text(d.resolved)
                                   : text(written) + " (address " + text(d.resolved) + ")";
  message += " is in page " + std::to_string(targetPage);
  if (!knownWrong) {
    message += ", this " + mnemonic + " in page " + std::to_string(ownPage) + "; set " + bitsName +
               " to " + bitsValue + " first (" + setting + ")";
    out_.warning(Warning::Page, operandPlace(s, 1), message);
    return;
  }
  message += ", but " + bitsName + (pageBits == 2 ? " select" : " selects") + " page " +
             std::to_string(presumed) + " here";
  if (setters.empty()) message += " (as at reset)";
  for (std::size_t i = 0; i < setters.size(); ++i)
    message += (i == 0 ? " (" : ", ") + statementText(*setters[i].first) + " at " +
               lineRef(setters[i].first) + (i + 1 == setters.size() ? ")" : "");
  message += ", so this " + mnemonic + " goes to " +
             std::to_string(presumed * kPageSize + target % kPageSize) + "; set " +
             (pageBits == 2 ? "them" : "it") + " to " + bitsValue + " first (" + setting + ")";
  Diagnostic& diagnostic = out_.warning(Warning::Page, operandPlace(s, 1), message);
  for (const auto& [setter, i] : setters) {
    const KnownBit& b = state[kFirstPageBit + i];
    diagnostic.notes.push_back(
        {placeOf(setter->word(0)), setter->row->opcode == kClrf
                                       ? "PCLATH is cleared here"
                                       : "PCLATH bit " + std::to_string(kPageBit + i) +
                                             " is set to " + (b.value ? "1" : "0") + " here"});
  }
}

// Why word is no hex number of 1 to maxDigits digits; with the number to
// write instead where the word is one in another notation.
struct BadHex {
  std::string reason;
  bool fixed = false;    // the reason names the number to write
  bool tooLong = false;  // hex digits, only too many
};

BadHex badHex(std::string_view word, std::size_t maxDigits, int shownDigits) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), isHexDigit))
    return {"has " + std::to_string(word.size()) + " hex digits, more than the " +
                std::to_string(maxDigits) + " it may have",
            false, true};
  if (const auto other = readOtherNotation(word))
    return {
        "is in another assembler's notation; this format writes hex digits without "
        "prefix: " +
            hexDigits(*other, shownDigits),
        true};
  return {"is not a hex number"};
}

// A number in hex with at least minDigits digits.
std::string hexShown(unsigned long value, int minDigits) {
  int digits = minDigits;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  return hexDigits(value, digits);
}

constexpr unsigned long kConfigWordMask = kConfigValueMax;
constexpr std::size_t kAddressDigits = kExtraAddressDigits;
constexpr std::size_t kByteDigits = kEepromValueDigits;

std::string configSpaces(const Device& device) {
  std::string spaces = "2007 is the configuration word, ";
  if (device.configWords == 2) spaces = "2007 and 2008 are the configuration words, ";
  return spaces + "2000 to 2003 the ID locations";
}

std::string partsWithTwoConfigWords() {
  std::string names;
  for (const Device& device : knownDevices()) {
    if (device.configWords != 2) continue;
    if (!names.empty()) names += ", ";
    names += device.name;
  }
  return names;
}

std::optional<unsigned long> DeviceChecker::configAddress(const Statement& s) {
  const std::string_view word = s.tokens[1].text;
  const SourcePlace place = operandPlace(s, 1);
  const auto address = readHexNumber(word, kAddressDigits);
  if (!address) {
    const BadHex bad = badHex(word, kAddressDigits, 4);
    out_.error(place, "#CNF address " + quoted(word) + " " + bad.reason +
                          (bad.fixed     ? ""
                           : bad.tooLong ? "; " + configSpaces(device_)
                                         : "; write it in hex: " + configSpaces(device_)));
    return std::nullopt;
  }
  const unsigned long second = kSecondConfigWord;
  if (!isConfigurationAddress(static_cast<unsigned>(*address))) {
    out_.error(place, "#CNF address " + hexDigits(*address, 4) +
                          " is not in the configuration memory: " + configSpaces(device_));
    return std::nullopt;
  }
  if (*address == second && device_.configWords < 2) {
    out_.error(place, "#CNF address 2008: the " + text(device_.name) +
                          " has one configuration word, at 2007; a second one at 2008 is on "
                          "parts such as the " +
                          partsWithTwoConfigWords());
    return std::nullopt;
  }
  return address;
}

std::optional<unsigned long> DeviceChecker::eepromAddress(const Statement& s) {
  const std::string_view word = s.tokens[1].text;
  const SourcePlace place = operandPlace(s, 1);
  const std::string device = text(device_.name);
  if (device_.eepromBytes == 0) {
    out_.error(place, "#DAT writes data EEPROM, and the " + device + " has none");
    return std::nullopt;
  }
  const std::string range = "00 to " + hexDigits(device_.eepromBytes - 1u, 2);
  const auto address = readHexNumber(word, kAddressDigits);
  if (!address) {
    const BadHex bad = badHex(word, kAddressDigits, 2);
    out_.error(place, "#DAT address " + quoted(word) + " " + bad.reason +
                          (bad.fixed ? "" : "; the data EEPROM of the " + device + " is " + range));
    return std::nullopt;
  }
  if (*address >= device_.eepromBytes) {
    out_.error(place, "#DAT address " + hexShown(*address, 2) +
                          " is past the end of the data EEPROM of the " + device + ", " +
                          std::to_string(device_.eepromBytes) + " bytes at " + range);
    return std::nullopt;
  }
  return address;
}

void DeviceChecker::checkValue(const Statement& s) {
  const std::string_view word = s.tokens[2].text;
  const SourcePlace place = operandPlace(s, 2);
  if (s.directive == Directive::Cnf) {
    const auto value = readHexNumber(word, kAddressDigits);
    if (!value) {
      const BadHex bad = badHex(word, kAddressDigits, 4);
      out_.error(place, "#CNF word " + quoted(word) + " " + bad.reason +
                            (bad.fixed ? "" : "; write 0000 to 3FFF"));
    } else if (*value > kConfigWordMask) {
      out_.error(place, "#CNF word " + hexDigits(*value, 4) +
                            " is out of range: the configuration memory holds 14-bit words, "
                            "0000 to 3FFF");
    }
    return;
  }
  if (readHexNumber(word, kByteDigits).has_value()) return;
  const BadHex bad = badHex(word, kByteDigits, 2);
  out_.error(place, "#DAT byte " + quoted(word) + " " + bad.reason +
                        (bad.fixed ? "" : "; write 00 to FF"));
}

void DeviceChecker::checkPassThrough() {
  std::unordered_map<unsigned long, const Statement*> firstConfig;
  std::unordered_map<unsigned long, const Statement*> firstEeprom;
  bool hasConfigWord = false;
  for (const Statement* s : in_.resolved.passThrough()) {
    // missing words and names that encode reads as mnemonics are reported elsewhere
    if (s->tokens[1].line == 0 || s->tokens[2].line == 0) continue;
    if (findInstruction(s->tokens[1].text) != nullptr) continue;
    const bool isConfig = s->directive == Directive::Cnf;
    const auto address = isConfig ? configAddress(*s) : eepromAddress(*s);
    checkValue(*s);
    if (!address) continue;
    if (isConfig && *address == kConfigWordAddress) hasConfigWord = true;
    auto& first = isConfig ? firstConfig : firstEeprom;
    const auto [it, added] = first.emplace(*address, s);
    if (added) continue;
    const std::string shown = hexDigits(*address, isConfig ? 4 : 2);
    const std::string what = isConfig ? "#CNF address " : "#DAT address ";
    Diagnostic& d =
        out_.error(operandPlace(*s, 1),
                   what + shown + " is given twice: " + lineRef(it->second) + " gives it already");
    d.notes.push_back({operandPlace(*it->second, 1), shown + " is first given here"});
  }
  if (hasConfigWord || in_.resolved.instructions().empty()) return;
  // about the whole source: it stands at the first instruction, where the program begins
  out_.warning(Warning::NoConfig, placeOf(in_.resolved.instructions().front()->word(0)),
               "no #CNF 2007: the " + text(device_.name) +
                   " will run with its erased configuration word 3FFF (watchdog on, RC "
                   "oscillator, and on most of these parts low-voltage programming on); "
                   "write the word the program needs as #CNF 2007 WORD");
}

}  // namespace

void checkDevice(const CheckInput& input, Diagnostics& diagnostics) {
  DeviceChecker(input, diagnostics).run();
}

}  // namespace pic14
