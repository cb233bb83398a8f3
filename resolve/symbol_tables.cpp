// Storage and index of the first pass's tables.
#include "symbol_tables.hpp"

#include <algorithm>
#include <bit>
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
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
    const std::size_t capacity = nextBlockSize(blocks_.size());
    // left uninitialised: every byte up to size is written before it is read
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
  }
  Block& block = blocks_.back();
  char* at = block.bytes.get() + block.size;
  block.size += size;
  const auto address = static_cast<std::uint16_t>(entry.address);
  *at++ = static_cast<char>(entry.kind);
  *at++ = static_cast<char>(address & 0xFF);
  *at++ = static_cast<char>(address >> 8);
  for (int i = 0; i < entry.kind; ++i) {
    *at++ = static_cast<char>(texts[i].size());
    if (!texts[i].empty()) std::memcpy(at, texts[i].data(), texts[i].size());
    at += texts[i].size();
  }
}

std::string_view SymbolIndex::nameOf(const Slot& slot) const {
  return slot.match.lastDefine != 0 ? defineNames_[slot.match.lastDefine - 1]
                                    : labelNames_[slot.match.firstLabel - 1];
}

namespace {
bool isFree(const SymbolIndex::Match& match) {
  return match.lastDefine == 0 && match.firstLabel == 0;
}

constexpr std::size_t kShortName = 7;

// Length + 1 in the top byte, the folded bytes below; 0 for longer names.
std::uint64_t shortKeyOf(std::string_view name) {
  if (name.size() > kShortName) return 0;
  std::uint64_t key = static_cast<std::uint64_t>(name.size() + 1) << 56;
  for (std::size_t i = 0; i < name.size(); ++i)
    key |= std::uint64_t{static_cast<unsigned char>(foldAscii(name[i]))} << (8 * i);
  return key;
}
}  // namespace

std::size_t SymbolIndex::probe(std::string_view name, std::uint64_t shortKey,
                               std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (isFree(slot.match)) return i;
    if (slot.hash != hash || slot.shortKey != shortKey) continue;
    if (shortKey != 0 || namesEqual(nameOf(slot), name)) return i;
  }
}

// A filter bit is picked by the hash mixed once more, so that it does not
// follow the slot, which the hash's low bits pick.
void SymbolIndex::setFilterBit(std::uint32_t hash) {
  const std::uint64_t bit = (std::uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> filterShift_;
  filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

bool SymbolIndex::filterHas(std::uint32_t hash) const {
  const std::uint64_t bit = (std::uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> filterShift_;
  return (filter_[bit / 64] >> (bit % 64)) & 1;
}

void SymbolIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  // 8 filter bits per slot, a power of two: 2^(64 - shift) bits
  const std::size_t bits = slots_.size() * 8;
  filterShift_ = 64 - std::countr_zero(bits);
  filter_.assign(bits / 64, 0);
  for (const Slot& slot : old) {
    if (isFree(slot.match)) continue;
    slots_[probe(nameOf(slot), slot.shortKey, slot.hash)] = slot;
    setFilterBit(slot.hash);
  }
}

SymbolIndex::Slot& SymbolIndex::insert(std::string_view name) {
  // keep the table at most half full so that probes stay short
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::uint32_t hash = hashName(name);
  const std::uint64_t shortKey = shortKeyOf(name);
  Slot& slot = slots_[probe(name, shortKey, hash)];
  if (isFree(slot.match)) {
    slot.shortKey = shortKey;
    slot.hash = hash;
    setFilterBit(hash);
    ++used_;
  }
  return slot;
}

void SymbolIndex::addLabel(std::size_t entry) {
  Slot& slot = insert(labelNames_[entry]);
  const auto id = static_cast<std::uint32_t>(entry + 1);
  if (slot.match.firstLabel == 0) slot.match.firstLabel = id;
  slot.match.lastLabel = id;
}

void SymbolIndex::addDefine(std::size_t entry) {
  Slot& slot = insert(defineNames_[entry]);
  slot.match.lastDefine = static_cast<std::uint32_t>(entry + 1);
}

std::uint32_t SymbolIndex::prefetch(std::string_view name) const {
  const std::uint32_t hash = hashName(name);
  if (slots_.empty()) return hash;
  const std::uint64_t bit = (std::uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> filterShift_;
  __builtin_prefetch(&filter_[bit / 64]);
  __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  return hash;
}

SymbolIndex::Match SymbolIndex::find(std::string_view name, std::uint32_t hash) const {
  if (slots_.empty()) return {};
  if (!filterHas(hash)) return {};
  return slots_[probe(name, shortKeyOf(name), hash)].match;
}

}  // namespace pic14
