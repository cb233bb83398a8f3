// Packing of instruction records.
#include "instruction_table.hpp"

namespace pic14 {

void InstructionTable::add(const InstructionEntry& entry) {
  const std::string_view texts[3] = {entry.mnemonic, entry.operand1, entry.operand2};
  std::size_t size = 3;
  for (int i = 0; i <= entry.operandCount; ++i) size += countedSize(texts[i]);
  char* at = records_.append(size);
  const auto address = static_cast<std::uint16_t>(entry.address);
  *at++ = static_cast<char>(entry.operandCount);
  *at++ = static_cast<char>(address & 0xFF);
  *at++ = static_cast<char>(address >> 8);
  for (int i = 0; i <= entry.operandCount; ++i) at = putCounted(at, texts[i]);
}

}  // namespace pic14
