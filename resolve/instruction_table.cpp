// Packing of instruction records.
#include "instruction_table.hpp"

namespace pic14 {

// every mnemonic fits the bits of one byte, and every row number one byte
static_assert(kInstructions.size() <= 256);
static_assert([] {
  for (const Instruction& row : kInstructions)
    if (row.mnemonic.size() > 8) return false;
  return true;
}());

char* appendMnemonic(char* at, const Instruction& row, std::uint8_t lowerCase) {
  for (std::size_t i = 0; i < row.mnemonic.size(); ++i) {
    // Bit i decides letter i: for a row spelled MOVLW, lowerCase 0b00011 gives moVLW.
    const char c = row.mnemonic[i];
    *at++ = (lowerCase >> i) & 1 ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return at;
}

std::uint8_t lowerCaseLetters(std::string_view mnemonic) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < mnemonic.size(); ++i)
    if (mnemonic[i] >= 'a' && mnemonic[i] <= 'z') bits |= 1u << i;
  return static_cast<std::uint8_t>(bits);
}

void InstructionTable::add(const InstructionEntry& entry) {
  const std::string_view operands[2] = {entry.operand1, entry.operand2};
  // Four fixed bytes, then the operands: "w" and "f" make 4 + 2 + 2 = 8. The size must equal what
  // is written below, since reading finds the next record where this one ends.
  std::size_t size = 4;
  for (int i = 0; i < entry.operandCount; ++i) size += countedSize(operands[i]);
  char* at = records_.append(size);
  // Unsigned, so that a negative address splits cleanly: -2 is 0xFFFE, stored as FE, FF.
  const auto address = static_cast<std::uint16_t>(entry.address);
  *at++ = static_cast<char>(entry.row - kInstructions.data());
  *at++ = static_cast<char>(entry.lowerCase);
  *at++ = static_cast<char>(address & 0xFF);
  *at++ = static_cast<char>(address >> 8);
  // The operand count is not stored: forEach takes it from the row's form, so entry.operandCount
  // must agree with it.
  for (int i = 0; i < entry.operandCount; ++i) at = putCounted(at, operands[i]);
}

}  // namespace pic14
