// The tables of the first pass: instructions, labels and defined names, kept
// compact so that memory follows the size of the source, and an index that
// finds a name in constant expected time with the listing's tie-breaks.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "text.hpp"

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

/// One instruction as stored: its kind (one more than its operand count) and
/// its texts as written.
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
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };
  std::vector<Block> blocks_;
};

/// Finds, for an operand, the last defined name and the first and the last
/// label that equal it under name comparison, all in one probe. A small
/// bit filter answers most operands that name nothing without a probe.
class SymbolIndex {
 public:
  SymbolIndex(const std::vector<std::string_view>& labelNames,
              const std::vector<std::string_view>& defineNames)
      : labelNames_(labelNames), defineNames_(defineNames) {}
  /// Takes in the entry just appended to the label names.
  void addLabel(std::size_t entry);
  /// Takes in the entry just appended to the defined names.
  void addDefine(std::size_t entry);

  /// Entry numbers plus one; 0 where the name has no such entry.
  struct Match {
    std::uint32_t lastDefine = 0;
    std::uint32_t firstLabel = 0;
    std::uint32_t lastLabel = 0;
  };
  Match find(std::string_view name) const { return find(name, hashName(name)); }
  /// The same, for a name whose hashName is known.
  Match find(std::string_view name, std::uint32_t hash) const;
  /// Starts loading the index's memory for name, so that a find of it a
  /// little later does not wait for it; returns the name's hash.
  std::uint32_t prefetch(std::string_view name) const;

 private:
  // Names of up to 7 bytes are compared by their folded bytes packed into
  // shortKey, without a visit to the name itself.
  struct Slot {
    std::uint64_t shortKey = 0;
    std::uint32_t hash = 0;
    Match match;
  };
  Slot& insert(std::string_view name);
  std::size_t probe(std::string_view name, std::uint64_t shortKey, std::uint32_t hash) const;
  std::string_view nameOf(const Slot& slot) const;
  void grow();
  void setFilterBit(std::uint32_t hash);
  bool filterHas(std::uint32_t hash) const;

  const std::vector<std::string_view>& labelNames_;
  const std::vector<std::string_view>& defineNames_;
  std::vector<Slot> slots_;
  std::vector<std::uint64_t> filter_;
  int filterShift_ = 64;
  std::size_t used_ = 0;
};

template <class Visit>
void InstructionTable::forEach(Visit visit) const {
  for (const auto& block : blocks_) {
    const char* p = block.bytes.get();
    const char* end = p + block.size;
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
