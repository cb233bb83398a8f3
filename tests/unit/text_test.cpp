// The byte rules of the format: white space, folding, name comparison and
// the 16-bit decimal conversion.
#include "text.hpp"

#include <gtest/gtest.h>

#include "instruction_set.hpp"

namespace pic14 {
namespace {

// Checks the text helpers and the instruction and directive lookups built on such names, mostly
// from tables of input and expected answer. The white space test needs no table: it goes through
// all 256 byte values. Failing rows are printed with their input, and the loops go on to the next
// one.
TEST(Text, WhiteSpaceIsBlankAndNineToThirteenOnly) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = b == 32 || (b >= 9 && b <= 13);
    EXPECT_EQ(isBlank(static_cast<char>(b)), expected) << "byte " << b;
  }
}

TEST(Text, NameComparisonFoldsOnlyAsciiLetters) {
  struct Row {
    std::string_view a, b;
    bool equal;
  };
  // Folding by flipping bit 0x20 alone would wrongly match "a[" with "A{", "`" with "@" and \xe9
  // with \xc9, as each pair differs just in that bit. The explicit length 3 keeps the zero byte
  // inside the view.
  const Row rows[] = {
      {"movlw", "MOVLW", true}, {"MovLw", "MOVLW", true}, {"MOVLW,", "MOVLW", false},
      {"MOVL", "MOVLW", false}, {"", "", true},           {"#lbl", "#LBL", true},
      {"\xe9", "\xc9", false},  {"a[", "A{", false},      {std::string_view("A\0B", 3), "A", false},
      {"z@", "Z@", true},       {"`", "@", false},
  };
  for (const Row& r : rows) EXPECT_EQ(namesEqual(r.a, r.b), r.equal) << r.a << " vs " << r.b;
}

TEST(Text, DecimalConversion) {
  struct Row {
    std::string_view text;
    int value;
    bool hasDigits;
  };
  // Values keep their low 16 bits as a signed number: 40000 - 65536 = -25536, and -32769 + 65536 =
  // 32767. Reading stops at the first byte that is no digit, so "0x1F" gives 0. hasDigits is what
  // tells "0" from "W", since both have value 0.
  const Row rows[] = {
      {"0", 0, true},          {"1", 1, true},
      {"01", 1, true},         {"+1", 1, true},
      {"1x", 1, true},         {"-1", -1, true},
      {"0x1F", 0, true},       {"017", 17, true},
      {"12abc", 12, true},     {"32767", 32767, true},
      {"32768", -32768, true}, {"40000", -25536, true},
      {"65536", 0, true},      {"65537", 1, true},
      {"-32769", 32767, true}, {"  \t7", 7, true},
      {"", 0, false},          {"W", 0, false},
      {"-", 0, false},         {"+-1", 0, false},
      {"LOOP", 0, false},      {"99999999999999999999", -1, true},
  };
  for (const Row& r : rows) {
    const Decimal16 d = parseDecimal16(r.text);
    EXPECT_EQ(d.value, r.value) << r.text;
    EXPECT_EQ(d.hasDigits, r.hasDigits) << r.text;
  }
}

TEST(InstructionSet, EveryKnownWordIsFoundInAnyCaseAndNothingElse) {
  for (const Instruction& row : kInstructions) {
    std::string lower(row.mnemonic);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // Compares addresses, so the lookup must return the row of the table itself; the loop variable
    // has to stay a reference for this.
    EXPECT_EQ(findInstruction(row.mnemonic), &row);
    EXPECT_EQ(findInstruction(lower), &row);
    EXPECT_FALSE(findDirective(row.mnemonic));
    EXPECT_EQ(findInstruction(std::string(row.mnemonic) + "X"), nullptr);
    // Holds only while no mnemonic is another one with a letter put in front; adding such a pair
    // to the table would fail here.
    EXPECT_EQ(findInstruction(row.mnemonic.substr(1)), nullptr) << row.mnemonic;
  }
  for (const DirectiveName& d : kDirectives) {
    EXPECT_EQ(findDirective(d.name), d.directive);
    EXPECT_EQ(findDirective(d.name.substr(1)), std::nullopt);
  }
  const std::string_view others[] = {"",     "NOPE", "MOVLW,", std::string_view("NOP\0", 4),
                                     "#EQU", "LBL"};
  for (std::string_view w : others) {
    EXPECT_EQ(findInstruction(w), nullptr) << w;
    EXPECT_FALSE(findDirective(w)) << w;
  }
}

}  // namespace
}  // namespace pic14
