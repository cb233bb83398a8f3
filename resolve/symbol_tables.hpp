// The tables of the first pass: instructions, labels and defined names, kept
// compact so that memory follows the size of the source, and an index that
// finds a name in constant expected time with the listing's tie-breaks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pic14 {

/// Stores texts in blocks that never move, so views into them stay valid.
class TextArena {
 public:
  /// A lasting copy of text.
  std::string_view keep(std::string_view text);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

/// One instruction as stored: its kind (operand count) and texts as written.
struct InstructionEntry {
  int kind = 1;  ///< 1 no operand, 2 one operand, 3 two operands
  std::int16_t address = 0;
  std::string_view mnemonic;
  std::string_view operand1;
  std::string_view operand2;
};

/// The instruction table, in source order, as packed records.
class InstructionTable {
 public:
  /// Appends an entry; operand texts that its kind does not use are ignored.
  void add(const InstructionEntry& entry);

  /// Calls visit(entry) for every entry in source order until it returns false.
  template <class Visit>
  void forEach(Visit visit) const;

 private:
  std::vector<std::vector<char>> blocks_;
};

/// Finds, for a name, the first and the last entry of a name list that
/// equals it under name comparison.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<std::string_view>& names) : names_(names) {}
  /// Takes in the entry just appended to the name list.
  void add(std::size_t entry);

  struct Match {
    std::size_t first;
    std::size_t last;
  };
  std::optional<Match> find(std::string_view name) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t first = 0;  // entry + 1; 0 marks a free slot
    std::uint32_t last = 0;
  };
  void grow();
  std::size_t probe(std::string_view name, std::uint32_t hash) const;

  const std::vector<std::string_view>& names_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

template <class Visit>
void InstructionTable::forEach(Visit visit) const {
  for (const auto& block : blocks_) {
    const char* p = block.data();
    const char* end = p + block.size();
    while (p < end) {
      InstructionEntry entry;
      entry.kind = static_cast<unsigned char>(*p++);
      const auto low = static_cast<unsigned char>(*p++);
      const auto high = static_cast<unsigned char>(*p++);
      entry.address = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
      std::string_view* texts[3] = {&entry.mnemonic, &entry.operand1, &entry.operand2};
      for (int i = 0; i < entry.kind; ++i) {
        const auto length = static_cast<unsigned char>(*p++);
        *texts[i] = std::string_view(p, length);
        p += length;
      }
      if (!visit(entry)) return;
    }
  }
}

}  // namespace pic14
