// The binary listing read back, checked line by line, and written as HEX.
#include "tohex.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "instruction_set.hpp"
#include "listing_format.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

constexpr std::size_t kWordDigits = 14;
constexpr std::size_t kRecordBytes = 16;

struct ListedWord {
  long address;
  std::uint16_t word;
};

class ListingChecker {
 public:
  explicit ListingChecker(ProgramIo& io) : io_(io), firstLine_(kLastWordAddress + 1, 0) {}

  void check(std::string_view line, std::size_t lineNumber);
  void finish(std::size_t lastLine);
  bool refused() const { return refused_; }
  std::vector<ListedWord>& words() { return words_; }

 private:
  void refuse(std::size_t lineNumber, std::string_view what, std::string_view value = {},
              std::string_view after = {});
  void checkWord(std::string_view line, std::size_t lineNumber);

  ProgramIo& io_;
  std::vector<ListedWord> words_;
  std::vector<std::size_t> firstLine_;  // line of each address seen, 0 if none
  std::size_t endLine_ = 0;
  bool refused_ = false;
};

void ListingChecker::refuse(std::size_t lineNumber, std::string_view what, std::string_view value,
                            std::string_view after) {
  TextWriter& err = io_.err;
  err.put("tohex: ").put(io_.inputName).put(':');
  err.putInt(static_cast<long>(lineNumber)).put(": ").put(what).put(value).put(after).put('\n');
  refused_ = true;
}

bool isDiagnostic(std::string_view line) {
  return std::any_of(kDiagnosticLines.begin(), kDiagnosticLines.end(),
                     [&](std::string_view d) { return d.substr(0, d.size() - 1) == line; });
}

// ADDR BITS: a decimal address, one blank, fourteen binary digits
void ListingChecker::checkWord(std::string_view line, std::size_t lineNumber) {
  const std::size_t blank = line.find(' ');
  const std::string_view address = line.substr(0, std::min(blank, line.size()));
  const bool negative = !address.empty() && address.front() == '-';
  const std::string_view digits = address.substr(negative ? 1 : 0);
  const bool numeric = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
  if (blank == std::string_view::npos || !numeric) {
    refuse(lineNumber, "not a listing line: \"", line, "\"");
    return;
  }
  const std::string_view bits = line.substr(blank + 1);
  if (bits.size() != kWordDigits ||
      !std::all_of(bits.begin(), bits.end(), [](char c) { return c == '0' || c == '1'; })) {
    refuse(lineNumber, "word \"", bits, "\" is not 14 binary digits");
    return;
  }
  long value = 0;
  for (char c : digits) value = std::min(value * 10 + (c - '0'), kLastWordAddress + 1);
  if (negative || value > kLastWordAddress) {
    refuse(lineNumber, "address ", address, " outside 0 to 8191");
    return;
  }
  const auto index = static_cast<std::size_t>(value);
  if (firstLine_[index] != 0) {
    const std::string first = std::to_string(firstLine_[index]);
    refuse(lineNumber, "address ", address, " given twice (first at line " + first + ")");
    return;
  }
  firstLine_[index] = lineNumber;
  std::uint16_t word = 0;
  for (char c : bits) word = static_cast<std::uint16_t>(word << 1 | (c == '1' ? 1 : 0));
  words_.push_back({value, word});
}

void ListingChecker::check(std::string_view line, std::size_t lineNumber) {
  if (endLine_ != 0) {
    refuse(lineNumber, "line after \"0 END\" (at line " + std::to_string(endLine_) + ")");
    return;
  }
  if (line == kEndLine.substr(0, kEndLine.size() - 1)) {
    endLine_ = lineNumber;
    return;
  }
  if (isDiagnostic(line)) {
    refuse(lineNumber, "encode reported an operand error: ", line);
    return;
  }
  const std::string_view first = line.substr(0, line.find(' '));
  const auto directive = findDirective(first);
  // configuration and data words are not program words
  if (directive == Directive::Cnf || directive == Directive::Dat) return;
  checkWord(line, lineNumber);
}

void ListingChecker::finish(std::size_t lastLine) {
  if (endLine_ == 0) refuse(lastLine, "listing ends without \"0 END\"");
}

void putHexByte(std::string& out, unsigned value) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out.push_back(kHex[(value >> 4) & 0xF]);
  out.push_back(kHex[value & 0xF]);
}

// :LLAAAATT DD.. CC, the checksum making the byte sum zero
void putRecord(std::string& out, unsigned address, unsigned type, const std::uint8_t* data,
               std::size_t size) {
  unsigned sum = static_cast<unsigned>(size) + (address >> 8) + (address & 0xFF) + type;
  out.push_back(':');
  putHexByte(out, static_cast<unsigned>(size));
  putHexByte(out, address >> 8);
  putHexByte(out, address & 0xFF);
  putHexByte(out, type);
  for (std::size_t i = 0; i < size; ++i) {
    putHexByte(out, data[i]);
    sum += data[i];
  }
  putHexByte(out, (0x100 - (sum & 0xFF)) & 0xFF);
  out.push_back('\n');
}

// Data records hold runs of consecutive bytes and, like gpasm's, never cross
// a 16-byte boundary.
std::string formatHex(std::vector<ListedWord>& words) {
  std::sort(words.begin(), words.end(),
            [](const ListedWord& a, const ListedWord& b) { return a.address < b.address; });
  std::string out;
  const std::uint8_t upper[2] = {0, 0};
  putRecord(out, 0, 4, upper, 2);
  std::uint8_t data[kRecordBytes];
  std::size_t size = 0;
  unsigned start = 0;
  for (const ListedWord& w : words) {
    const auto byteAddress = static_cast<unsigned>(w.address * 2);
    if (size > 0 && (byteAddress != start + size || byteAddress % kRecordBytes == 0)) {
      putRecord(out, start, 0, data, size);
      size = 0;
    }
    if (size == 0) start = byteAddress;
    data[size++] = static_cast<std::uint8_t>(w.word & 0xFF);
    data[size++] = static_cast<std::uint8_t>(w.word >> 8);
  }
  if (size > 0) putRecord(out, start, 0, data, size);
  putRecord(out, 0, 1, nullptr, 0);
  return out;
}

}  // namespace

int runTohex(ProgramIo& io) {
  ListingChecker checker(io);
  LineReader reader(io.input);
  std::string_view piece;
  std::size_t lineNumber = 0;
  bool atLineStart = true;
  std::string line;
  while (reader.next(piece)) {
    // a line longer than one piece is judged whole
    if (atLineStart) {
      ++lineNumber;
      line.clear();
    }
    atLineStart = piece.back() == '\n';
    if (atLineStart) piece.remove_suffix(1);
    line.append(piece);
    if (atLineStart) checker.check(line, lineNumber);
  }
  // a listing cut short by a read error is reported as that, not as refused
  if (io.input.error() != 0) return kStatusFailure;
  if (!atLineStart) checker.check(line, lineNumber);
  checker.finish(lineNumber);
  if (checker.refused()) return kStatusFindings;
  io.out.put(formatHex(checker.words()));
  return kStatusOk;
}

}  // namespace pic14
