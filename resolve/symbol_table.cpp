// Chained hashing with trees for long chains.
#include "symbol_table.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "line_reader.hpp"

namespace pic14 {
namespace {

// every name comes from one piece, so one byte holds its length
static_assert(kMaxPiece <= SymbolTable::kLongestName && SymbolTable::kLongestName <= 255);

constexpr std::uint32_t kNoEntry = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kTreeMark = std::uint32_t{1} << 31;

// A chain this long becomes a tree: past it, a lookup that walks the chain
// would cost more than one that descends a tree.
constexpr std::size_t kLongestChain = 8;

constexpr std::size_t kFirstBuckets = 64;

// names up to this long are held in their entry as one folded word
constexpr std::size_t kShortName = 8;

bool isTree(std::uint32_t head) {
  return head != kNoEntry && (head & kTreeMark) != 0;
}

std::string folded(std::string_view name) {
  std::string text(name);
  for (char& c : text) c = foldAscii(c);
  return text;
}

// name folded into the buffer, which holds the longest name
std::string_view foldInto(std::array<char, SymbolTable::kLongestName>& buffer,
                          std::string_view name) {
  std::transform(name.begin(), name.end(), buffer.begin(), foldAscii);
  return {buffer.data(), name.size()};
}

}  // namespace

SymbolTable::SymbolTable(NameHash hash) : hash_(hash), buckets_(kFirstBuckets, kNoEntry) {}

namespace {
void checkLength(std::string_view text) {
  if (text.size() > SymbolTable::kLongestName) throw std::length_error("name longer than a piece");
}
}  // namespace

std::uint32_t SymbolTable::addLabel(std::string_view name, std::int16_t address,
                                    std::uint32_t statement) {
  checkLength(name);
  char* record = labels_.append(2 + countedSize(name));
  const auto bits = static_cast<std::uint16_t>(address);
  record[0] = static_cast<char>(bits & 0xFF);
  record[1] = static_cast<char>(bits >> 8);
  putCounted(record + 2, name);
  Entry& entry = entryFor(record + 2, name);
  const bool first = !entry.labelled;
  if (first) entry.firstAddress = address;
  entry.lastAddress = address;
  entry.labelled = true;
  if (!keepsOrigins_) return first ? statement : kNoOrigin;
  SymbolOrigins& origins = origins_[static_cast<std::size_t>(&entry - entries_.data())];
  if (first) origins.firstLabel = statement;
  origins.lastLabel = statement;
  return origins.firstLabel;
}

std::uint32_t SymbolTable::addDefine(std::string_view name, std::string_view text,
                                     std::uint32_t statement) {
  checkLength(name);
  checkLength(text);
  char* record = defines_.append(countedSize(name) + countedSize(text));
  char* textAt = putCounted(record, name);
  putCounted(textAt, text);
  Entry& entry = entryFor(record, name);
  entry.definedText = textAt;
  if (!keepsOrigins_) return kNoOrigin;
  SymbolOrigins& origins = origins_[static_cast<std::size_t>(&entry - entries_.data())];
  const std::uint32_t before = origins.definition;
  origins.definition = statement;
  return before;
}

SymbolTable::Key SymbolTable::keyOf(std::string_view name, std::uint32_t hash) const {
  Key key{name, hash, 0};
  if (name.size() <= kShortName)
    for (std::size_t i = 0; i < name.size(); ++i)
      key.folded |= std::uint64_t{static_cast<unsigned char>(foldAscii(name[i]))} << (8 * i);
  return key;
}

bool SymbolTable::matches(const Entry& entry, const Key& key) {
  if (entry.hash != key.hash || entry.nameLength != key.name.size()) return false;
  if (key.name.size() <= kShortName) return entry.name.folded == key.folded;
  return namesEqual(counted(entry.name.counted), key.name);
}

std::string SymbolTable::foldedName(const Entry& entry) {
  if (entry.nameLength > kShortName) return folded(counted(entry.name.counted));
  std::string name(entry.nameLength, '\0');
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<char>(entry.name.folded >> (8 * i));
  return name;
}

// The entry of name, made when there is none; a new entry's name is the
// counted text just stored.
SymbolTable::Entry& SymbolTable::entryFor(const char* countedName, std::string_view name) {
  const Key key = keyOf(name, hash_(name));
  if (entries_.size() >= buckets_.size()) grow();
  std::uint32_t& head = buckets_[bucketOf(key.hash)];
  // an entry number must stay clear of the tree mark (2^31 names: 64 GiB of entries)
  if (entries_.size() + 1 >= kTreeMark) throw std::length_error("too many names");
  const auto fresh = static_cast<std::uint32_t>(entries_.size());
  Entry entry{};
  if (name.size() <= kShortName) {
    entry.name.folded = key.folded;
  } else {
    entry.name.counted = countedName;
  }
  entry.hash = key.hash;
  entry.nameLength = static_cast<std::uint8_t>(name.size());
  if (isTree(head)) {
    const auto [it, added] = trees_[head & ~kTreeMark].try_emplace(folded(name), fresh);
    if (!added) return entries_[it->second];
    entry.next = kNoEntry;
    entries_.push_back(entry);
    if (keepsOrigins_) origins_.emplace_back();
    return entries_.back();
  }
  std::size_t length = 0;
  for (std::uint32_t at = head; at != kNoEntry; at = entries_[at].next, ++length)
    if (matches(entries_[at], key)) return entries_[at];
  entry.next = head;
  entries_.push_back(entry);
  if (keepsOrigins_) origins_.emplace_back();
  head = fresh;
  if (length + 1 > kLongestChain) head = makeTree(head);
  return entries_.back();
}

std::uint32_t SymbolTable::find(const Key& key) const {
  const std::uint32_t head = buckets_[bucketOf(key.hash)];
  if (isTree(head)) {
    const Tree& tree = trees_[head & ~kTreeMark];
    std::array<char, kLongestName> buffer;
    const auto it = tree.find(foldInto(buffer, key.name));
    return it == tree.end() ? kNoEntry : it->second;
  }
  for (std::uint32_t at = head; at != kNoEntry; at = entries_[at].next)
    if (matches(entries_[at], key)) return at;
  return kNoEntry;
}

// The tree of the chain that starts at head, as a bucket's value.
std::uint32_t SymbolTable::makeTree(std::uint32_t head) {
  Tree tree;
  for (std::uint32_t at = head; at != kNoEntry; at = entries_[at].next)
    tree.emplace(foldedName(entries_[at]), at);
  return addTree(std::move(tree));
}

std::uint32_t SymbolTable::addTree(Tree tree) {
  trees_.push_back(std::move(tree));
  return static_cast<std::uint32_t>(trees_.size() - 1) | kTreeMark;
}

// Twice the buckets: each bucket's names go to the same bucket or to the one
// the new hash bit adds. Chains stay short by splitting; a tree moves whole
// when its names stay together, and is rebuilt in order otherwise, in
// linear time either way.
void SymbolTable::grow() {
  const std::size_t half = buckets_.size();
  std::vector<std::uint32_t> old = std::move(buckets_);
  std::vector<Tree> oldTrees = std::move(trees_);
  buckets_.assign(half * 2, kNoEntry);
  trees_.clear();
  for (std::size_t bucket = 0; bucket < half; ++bucket) {
    if (isTree(old[bucket])) {
      splitTree(std::move(oldTrees[old[bucket] & ~kTreeMark]));
      continue;
    }
    for (std::uint32_t at = old[bucket]; at != kNoEntry;) {
      Entry& entry = entries_[at];
      const std::uint32_t next = entry.next;
      std::uint32_t& head = buckets_[bucketOf(entry.hash)];
      entry.next = head;
      head = at;
      at = next;
    }
  }
}

void SymbolTable::splitTree(Tree tree) {
  const std::size_t target = bucketOf(entries_[tree.begin()->second].hash);
  std::size_t together = 0;
  for (const auto& [name, entry] : tree) together += bucketOf(entries_[entry].hash) == target;
  if (together == tree.size()) {
    buckets_[target] = addTree(std::move(tree));
    return;
  }
  // two buckets, each a chain or a tree built in order
  Tree parts[2];
  std::size_t sizes[2] = {0, 0};
  const std::size_t buckets[2] = {target, target ^ (buckets_.size() / 2)};
  while (!tree.empty()) {
    auto node = tree.extract(tree.begin());
    const int side = bucketOf(entries_[node.mapped()].hash) == target ? 0 : 1;
    parts[side].insert(parts[side].end(), std::move(node));
    ++sizes[side];
  }
  for (int side = 0; side < 2; ++side) {
    if (sizes[side] > kLongestChain) {
      buckets_[buckets[side]] = addTree(std::move(parts[side]));
      continue;
    }
    for (const auto& [name, entry] : parts[side]) {
      entries_[entry].next = buckets_[buckets[side]];
      buckets_[buckets[side]] = entry;
    }
  }
}

void SymbolTable::prefetchEntry(std::uint32_t hash) const {
  // the bucket array is small enough to stay in cache; the entries are not
  const std::uint32_t head = buckets_[bucketOf(hash)];
  if (head != kNoEntry && !isTree(head)) __builtin_prefetch(&entries_[head]);
}

Symbol SymbolTable::lookup(std::string_view operand, std::uint32_t hash) const {
  // no name is longer, and a tree's lookup folds the operand into a buffer of this size
  if (operand.size() > kLongestName) return {};
  const std::uint32_t found = find(keyOf(operand, hash));
  if (found == kNoEntry) return {};
  const Entry& entry = entries_[found];
  Symbol symbol;
  symbol.entry = found;
  if (entry.definedText != nullptr) symbol.definedText = counted(entry.definedText);
  if (entry.labelled) symbol.labels = LabelAddresses{entry.firstAddress, entry.lastAddress};
  return symbol;
}

}  // namespace pic14
