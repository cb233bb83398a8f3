// Storage and index of the first pass's tables.
#include "symbol_tables.hpp"

#include <algorithm>
#include <cstring>

#include "line_reader.hpp"
#include "text.hpp"

namespace pic14 {
namespace {
// blocks start small for small sources and grow to this size
constexpr std::size_t kFirstBlock = 1 << 12;
constexpr std::size_t kLargestBlock = 1 << 20;

// a whole instruction record always fits a fresh block
static_assert(kFirstBlock >= 3 + 3 * (1 + kMaxPiece));

std::size_t nextBlockSize(std::size_t blocks) {
  return std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocks, 8));
}
// every token comes from one piece, so one byte holds any text's length
static_assert(kMaxPiece <= 255);
}  // namespace

std::string_view TextArena::keep(std::string_view text) {
  if (text.empty()) return {};
  if (capacity_ - used_ < text.size()) {
    capacity_ = std::max(nextBlockSize(blocks_.size()), text.size());
    blocks_.push_back(std::make_unique<char[]>(capacity_));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, text.data(), text.size());
  used_ += text.size();
  return {at, text.size()};
}

// Record: kind, address (low byte first), then for each text of the kind
// its length in one byte and its bytes.
void InstructionTable::add(const InstructionEntry& entry) {
  const std::string_view texts[3] = {entry.mnemonic, entry.operand1, entry.operand2};
  std::size_t size = 3;
  for (int i = 0; i < entry.kind; ++i) size += 1 + texts[i].size();
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
    const std::size_t capacity = nextBlockSize(blocks_.size());
    blocks_.emplace_back();
    blocks_.back().reserve(capacity);
  }
  auto& block = blocks_.back();
  const auto address = static_cast<std::uint16_t>(entry.address);
  block.push_back(static_cast<char>(entry.kind));
  block.push_back(static_cast<char>(address & 0xFF));
  block.push_back(static_cast<char>(address >> 8));
  for (int i = 0; i < entry.kind; ++i) {
    block.push_back(static_cast<char>(texts[i].size()));
    block.insert(block.end(), texts[i].begin(), texts[i].end());
  }
}

std::size_t NameIndex::probe(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.first == 0) return i;
    if (slot.hash == hash && namesEqual(names_[slot.first - 1], name)) return i;
  }
}

void NameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.first == 0) continue;
    slots_[probe(names_[slot.first - 1], slot.hash)] = slot;
  }
}

void NameIndex::add(std::size_t entry) {
  // keep the table at most half full so that probes stay short
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::string_view name = names_[entry];
  const std::uint32_t hash = hashName(name);
  Slot& slot = slots_[probe(name, hash)];
  const auto id = static_cast<std::uint32_t>(entry + 1);
  if (slot.first == 0) {
    slot = Slot{hash, id, id};
    ++used_;
  } else {
    slot.last = id;
  }
}

std::optional<NameIndex::Match> NameIndex::find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[probe(name, hashName(name))];
  if (slot.first == 0) return std::nullopt;
  return Match{slot.first - 1u, slot.last - 1u};
}

}  // namespace pic14
