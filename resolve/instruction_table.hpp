// The instructions of a source in source order, as packed records whose
// size follows the size of the source.
#pragma once

#include <cstdint>
#include <string_view>

#include "record_store.hpp"

namespace pic14 {

/// One instruction as written: its address and its texts.
struct InstructionEntry {
  int operandCount = 0;  ///< 0, 1 or 2, as the instruction's form takes
  std::int16_t address = 0;
  std::string_view mnemonic;
  std::string_view operand1;
  std::string_view operand2;
};

/// The instruction table, in source order.
class InstructionTable {
 public:
  /// Appends an entry; operand texts beyond its operand count are not kept.
  void add(const InstructionEntry& entry);

  /// Calls visit(entry) for every entry in source order until it returns false.
  template <class Visit>
  void forEach(Visit visit) const;

 private:
  // Record: operand count, address (low byte first), then the counted
  // mnemonic and the counted operands.
  RecordStore records_;
};

template <class Visit>
void InstructionTable::forEach(Visit visit) const {
  records_.forEach([&](const char* at) -> const char* {
    InstructionEntry entry;
    entry.operandCount = static_cast<unsigned char>(at[0]);
    entry.address = static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(at[1]) | static_cast<unsigned char>(at[2]) << 8));
    std::string_view* texts[3] = {&entry.mnemonic, &entry.operand1, &entry.operand2};
    at += 3;
    for (int i = 0; i <= entry.operandCount; ++i) {
      *texts[i] = counted(at);
      at = texts[i]->data() + texts[i]->size();
    }
    return visit(entry) ? at : nullptr;
  });
}

}  // namespace pic14
