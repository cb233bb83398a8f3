// Operand field parsers, word forming and the driver of the second pass.
#include "encode.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "text.hpp"

namespace pic14 {
namespace {

// Which parsers a form runs, in the order that fixes the order of their
// diagnostic lines: operand 2's field first.
struct FormFields {
  Form form;
  std::array<Field, 2> fields;
};

constexpr std::array<FormFields, 6> kFormFields{{
    {Form::RegisterDirection, {Field::Direction, Field::Register}},
    {Form::Register, {Field::Register, Field::None}},
    {Form::RegisterBit, {Field::BitNumber, Field::Register}},
    {Form::Literal, {Field::Literal, Field::None}},
    {Form::Address, {Field::Address, Field::None}},
    {Form::NoOperand, {Field::None, Field::None}},
}};

constexpr const FormFields& fieldsOf(Form form) {
  for (const auto& entry : kFormFields)
    if (entry.form == form) return entry;
  return kFormFields.back();
}

// The published encoding holds a 7-bit register address; 80 to FF name the
// same register in the next bank.
constexpr int kRegisterMask = 0x7F;

}  // namespace

void WordEncoder::report(Field field, std::string_view line) {
  out_.put(line);
  reported_ = true;
  if (collected_ != nullptr) collected_->diagnostics.push_back({place_, field, line});
}

// 0 or 1 in decimal; anything else, a word without digits included, is reported
int WordEncoder::directionField(std::string_view operand) {
  const Decimal16 d = parseDecimal16(operand);
  if (d.hasDigits && d.value == 1) return 0x80;
  if (!d.hasDigits || d.value != 0) report(Field::Direction, kDirectionError);
  return 0;
}

// 0 to 7 in decimal, shifted into bits 9..7; a bad number is reported and still used
int WordEncoder::bitNumberField(std::string_view operand) {
  const Decimal16 d = parseDecimal16(operand);
  if (!d.hasDigits || d.value < 0 || d.value > 7) report(Field::BitNumber, kBitNumberError);
  return static_cast<std::int16_t>(d.value * 128);
}

int WordEncoder::hexDigit(std::string_view operand, std::size_t index, Field field) {
  if (index < operand.size()) {
    const char c = operand[index];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  report(field, kHexDigitError);
  return 0;
}

// HH: two capital hex digits; bytes after the second count only for the length
int WordEncoder::hexPair(std::string_view operand, Field field, std::string_view lengthError) {
  const int high = hexDigit(operand, 0, field);
  const int low = hexDigit(operand, 1, field);
  if (operand.size() != 2) report(field, lengthError);
  return high * 16 + low;
}

// 0 to 1023 in decimal; a bad address is reported and still used
int WordEncoder::addressField(std::string_view operand) {
  const Decimal16 d = parseDecimal16(operand);
  if (!d.hasDigits || d.value < 0 || d.value > 1023) report(Field::Address, kAddressError);
  return d.value;
}

int WordEncoder::fieldValue(Field field, std::string_view operand1, std::string_view operand2) {
  switch (field) {
    case Field::Direction:
      return directionField(operand2);
    case Field::BitNumber:
      return bitNumberField(operand2);
    case Field::Register:
      return hexPair(operand1, Field::Register, kRegisterError) & kRegisterMask;
    case Field::Literal:
      return hexPair(operand1, Field::Literal, kLiteralError);
    case Field::Address:
      return addressField(operand1);
    case Field::None:
      break;
  }
  return 0;
}

std::int16_t WordEncoder::encode(const Instruction& row, std::string_view operand1,
                                 std::string_view operand2) {
  int word = row.opcode;
  for (const Field field : fieldsOf(row.form).fields) word += fieldValue(field, operand1, operand2);
  // fields are added, not masked: a bad field shows in the word as the sum gives it
  return static_cast<std::int16_t>(word);
}

namespace {
// The eight binary digits of every byte, bit 7 first.
constexpr auto kByteDigits = [] {
  std::array<std::array<char, 8>, 256> digits{};
  for (std::size_t b = 0; b < 256; ++b)
    for (std::size_t i = 0; i < 8; ++i) digits[b][i] = (b >> (7 - i)) & 1 ? '1' : '0';
  return digits;
}();
}  // namespace

void putBits(TextWriter& out, std::int16_t word) {
  if (word >= 0 && word <= 16383) {
    // a word in range prints as its fourteen bits, which the table gives
    char digits[14];
    const auto& high = kByteDigits[static_cast<std::size_t>(word >> 8)];
    const auto& low = kByteDigits[static_cast<std::size_t>(word & 0xFF)];
    std::copy(high.begin() + 2, high.end(), digits);
    std::copy(low.begin(), low.end(), digits + 6);
    out.putWord(std::string_view(digits, sizeof digits)).put('\n');
    return;
  }
  int v = word;
  char digits[13];
  int weight = 8192;
  for (char& digit : digits) {
    digit = v >= weight ? '1' : '0';
    if (v >= weight) v -= weight;
    weight /= 2;
  }
  out.putWord(std::string_view(digits, sizeof digits)).putInt(v).put('\n');
}

void putListingLine(TextWriter& out, std::int16_t address, std::int16_t word) {
  if (word < 0 || word > 16383) {
    out.putInt(address).put(' ');
    putBits(out, word);
    return;
  }
  // ADDR, a blank and fourteen digits, formatted in place
  char* line = out.room(kMaxDecimal + 18);
  char* at = appendDecimal(line, address);
  *at++ = ' ';
  std::memcpy(at, kByteDigits[static_cast<std::size_t>(word >> 8)].data() + 2, 6);
  std::memcpy(at + 6, kByteDigits[static_cast<std::size_t>(word & 0xFF)].data(), 8);
  at += 14;
  out.commit(static_cast<std::size_t>(at - line));
  out.put('\n');
}

namespace {

int encodeListing(ProgramIo& io, EncodeReport* report) {
  WordEncoder encoder(io.out, report);
  LineReader reader(io.input);
  // address, mnemonic, operand 1, operand 2
  std::array<Token, 4> tokens;
  std::string_view piece;
  ListingPlace place{0, 0};
  bool atLineStart = true;
  while (reader.next(piece) && !io.out.failed()) {
    if (atLineStart) {
      ++place.line;
      place.piece = 0;
    } else {
      ++place.piece;
    }
    atLineStart = piece.back() == '\n';
    encoder.setPlace(place);
    readTokens(piece, tokens);
    if (!tokens[0].empty() && tokens[0].front() == '/') continue;
    const Instruction* row = findInstruction(tokens[1]);
    std::int16_t word = 0;
    if (row != nullptr) word = encoder.encode(*row, tokens[2], tokens[3]);
    const auto directive =
        tokens[0].front() == '#' ? findDirective(tokens[0]) : std::optional<Directive>{};
    if (directive == Directive::Def || directive == Directive::Lbl) continue;
    if (directive == Directive::Cnf || directive == Directive::Dat) {
      // configuration and data lines go on to the end of the pipeline as read
      if (piece.back() == '\n') piece.remove_suffix(1);
      io.out.put(piece).put('\n');
      continue;
    }
    // a line that is no instruction gets no listing line: it has no word
    if (row == nullptr) continue;
    const std::int16_t address = parseDecimal16(tokens[0]).value;
    putListingLine(io.out, address, word);
    if (report != nullptr) report->words.push_back({place, address, word});
  }
  io.out.put(kEndLine);
  return encoder.reported() ? kStatusFindings : kStatusOk;
}

}  // namespace

int runEncode(ProgramIo& io) {
  return encodeListing(io, nullptr);
}

int runEncode(ProgramIo& io, EncodeReport& report) {
  return encodeListing(io, &report);
}

}  // namespace pic14
