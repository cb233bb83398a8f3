// The instructions of a source in source order, as packed records whose
// size follows the size of the source.
#pragma once

#include <cstdint>
#include <string_view>

#include "instruction_set.hpp"
#include "record_store.hpp"

namespace pic14 {

/// One instruction as written: its row, its address and its operands.
struct InstructionEntry {
  const Instruction* row = nullptr;
  /// Which letters of the mnemonic were written in lower case: bit i for letter i.
  std::uint8_t lowerCase = 0;
  int operandCount = 0;  ///< 0, 1 or 2, as the row's form takes
  std::int16_t address = 0;
  std::string_view operand1;
  std::string_view operand2;
};

/// The mnemonic of the row with the letters of lowerCase in lower case.
char* appendMnemonic(char* at, const Instruction& row, std::uint8_t lowerCase);

/// Bit i set for each letter i of mnemonic that is lower case.
std::uint8_t lowerCaseLetters(std::string_view mnemonic);

/// The instruction table, in source order.
class InstructionTable {
 public:
  /// Appends an entry; operand texts beyond its operand count are not kept.
  void add(const InstructionEntry& entry);

  /// Calls visit(entry) for every entry in source order until it returns false.
  template <class Visit>
  void forEach(Visit visit) const;

 private:
  // Record: the row's number, the lower-case letters, the address (low byte
  // first), then the counted operands. A mnemonic is a row and its case:
  // never its text, which the row spells.
  RecordStore records_;
};

template <class Visit>
void InstructionTable::forEach(Visit visit) const {
  records_.forEach([&](const char* at) -> const char* {
    InstructionEntry entry;
    entry.row = &kInstructions[static_cast<unsigned char>(at[0])];
    entry.lowerCase = static_cast<std::uint8_t>(at[1]);
    entry.operandCount = operandCount(entry.row->form);
    entry.address = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(at[2]) | static_cast<unsigned char>(at[3]) << 8));
    at += 4;
    std::string_view* operands[2] = {&entry.operand1, &entry.operand2};
    for (int i = 0; i < entry.operandCount; ++i) {
      *operands[i] = counted(at);
      at = operands[i]->data() + operands[i]->size();
    }
    return visit(entry) ? at : nullptr;
  });
}

}  // namespace pic14
