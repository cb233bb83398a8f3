// What a mistyped word or a habit from other PIC assemblers most likely
// meant: the nearest known words, numbers written in other notations, and
// what a dropped line looks like.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resolve_report.hpp"

namespace pic14 {

/// Edit distance under name comparison, a swap of two neighbours counting
/// as one edit.
std::size_t editDistance(std::string_view a, std::string_view b);

/// The candidates nearest to word: at most 1 edit away, or 2 for words of
/// six letters or more; every candidate at the best distance, none beyond.
std::vector<std::string_view> nearestWords(std::string_view word,
                                           std::span<const std::string_view> candidates);

/// The same, with the edits that the nearest are away in distance (0 when
/// none is near).
std::vector<std::string_view> nearestWords(std::string_view word,
                                           std::span<const std::string_view> candidates,
                                           std::size_t& distance);

/// The same over the 35 mnemonics and the five directives.
std::vector<std::string_view> nearestKnownWords(std::string_view word);

/// " (did you mean A or B?)", or "" when nothing is near.
std::string didYouMean(const std::vector<std::string_view>& words);

/// The value of a number in a notation of other assemblers: 0x1F, 1Fh,
/// H'1F', D'31', B'11111', .31, 0b11111, 'A' and A'A' (a character's byte);
/// nothing for plain digits or words.
std::optional<unsigned long> readOtherNotation(std::string_view word);

/// The value of a word of hex digits in either case, if it is one.
std::optional<unsigned long> readHexDigits(std::string_view word);

/// Two capital hex digits for a value below 256.
std::string twoHexDigits(unsigned long value);

/// What to write for an MPASM address in configuration memory (2000 to
/// 2008: #CNF) or EEPROM data (2100 and up: #DAT); empty for program memory.
std::string_view otherMemoryAdvice(unsigned long address);

/// What the front end says of a dropped line.
struct DroppedLineHint {
  /// Why the line is dropped and what to write instead.
  std::string text;
  /// True where the line is written as other assemblers (MPASM, gpasm) write.
  bool otherAssembler = true;
  DroppedLineHint(std::string why, bool other = true)
      : text(std::move(why)), otherAssembler(other) {}
};

/// Why a line whose first word is no mnemonic and no directive is dropped,
/// and what to write instead.
DroppedLineHint describeDroppedLine(const Statement& statement);

}  // namespace pic14
