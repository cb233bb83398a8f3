// Suggestions in bounded time. A name at most two edits from a word (an
// edit being an insertion, a deletion, a change or a swap of neighbours)
// shares a key with it:
// - a short name, and the word, become the same text once at most two
//   letters are deleted from each: every edit costs at most one deletion
//   on either side. Short names are indexed by every such text; those of
//   two deletions only when a word finds no name one edit away, as a name
//   one edit away meets the word with one deletion on either side.
// - a long name cut into five parts keeps at least one part untouched, as
//   two edits touch at most four; that part stands in the word at most two
//   places from where it stands in the name. Long names are indexed by
//   their parts.
// Only the names that share a key are measured.
#include "name_index.hpp"

#include <algorithm>
#include <array>

#include "hints.hpp"
#include "text.hpp"

namespace pic14 {
namespace {

// names up to this long are indexed by their deletions, longer ones by parts
constexpr std::size_t kShortName = 16;
constexpr std::size_t kParts = 5;
constexpr int kMostShift = 2;

// Keys are polynomial hashes, so that a text without one or two of its
// bytes is hashed from its prefixes in constant time; a final mix spreads
// them over the buckets.
constexpr std::uint32_t kBase = 257;
constexpr std::size_t kLongestHashed = 256;
constexpr std::uint32_t kDeletionKind = 0;
constexpr std::uint32_t kPartKind = 0x5BD1E995u;

std::uint32_t finish(std::uint32_t h, std::size_t length, std::uint32_t kind) {
  h ^= static_cast<std::uint32_t>(length) * 0x9E3779B9u ^ kind;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  return h ^ (h >> 16);
}

// A text folded, with the hashes of its prefixes and the powers of the base.
class Prefixes {
 public:
  explicit Prefixes(std::string_view word) : size_(std::min(word.size(), kLongestHashed)) {
    prefix_[0] = 0;
    power_[0] = 1;
    for (std::size_t i = 0; i < size_; ++i) {
      const auto byte = static_cast<unsigned char>(foldAscii(word[i]));
      prefix_[i + 1] = prefix_[i] * kBase + byte + 1u;
      power_[i + 1] = power_[i] * kBase;
    }
  }
  // the hash of bytes begin to end
  std::uint32_t of(std::size_t begin, std::size_t end) const {
    return prefix_[end] - prefix_[begin] * power_[end - begin];
  }
  std::uint32_t power(std::size_t n) const { return power_[n]; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_;
  std::array<std::uint32_t, kLongestHashed + 1> prefix_;
  std::array<std::uint32_t, kLongestHashed + 1> power_;
};

// The key of part number part, bytes begin to end, of a long name of length length.
std::uint32_t partKey(std::size_t length, std::size_t part, const Prefixes& text, std::size_t begin,
                      std::size_t end) {
  return finish(text.of(begin, end), end - begin,
                kPartKind ^ static_cast<std::uint32_t>(length << 8 | part));
}

// Where part number part of a name of length length begins.
std::size_t partStart(std::size_t length, std::size_t part) {
  return part * length / kParts;
}

// Calls visit(key) for the texts that the text gives with fewest to most
// (at most 2) of its bytes deleted.
template <class Visit>
void forEachDeletion(const Prefixes& t, int fewest, int most, Visit visit) {
  const std::size_t n = t.size();
  if (fewest == 0) visit(finish(t.of(0, n), n, kDeletionKind));
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t before = t.of(0, i);
    if (fewest <= 1 && most >= 1)
      visit(finish(before * t.power(n - 1 - i) + t.of(i + 1, n), n - 1, kDeletionKind));
    if (most < 2) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      const std::uint32_t h =
          (before * t.power(j - i - 1) + t.of(i + 1, j)) * t.power(n - 1 - j) + t.of(j + 1, n);
      visit(finish(h, n - 2, kDeletionKind));
    }
  }
}

// The most edits a suggestion for a word of this length may be away.
int editsAllowed(std::size_t length) {
  return length >= 6 ? 2 : 1;
}

}  // namespace

void NameIndex::addKeys(std::string_view name, std::uint32_t id, bool far,
                        std::vector<std::pair<std::uint32_t, std::uint32_t>>& keys) const {
  const Prefixes folded(name);
  auto keep = [&](std::uint32_t key) { keys.emplace_back(key, id); };
  if (folded.size() <= kShortName) {
    forEachDeletion(folded, far ? 2 : 0, far ? 2 : 1, keep);
    return;
  }
  if (far) return;
  for (std::size_t part = 0; part < kParts; ++part) {
    const std::size_t begin = partStart(folded.size(), part);
    const std::size_t end = partStart(folded.size(), part + 1);
    keep(partKey(folded.size(), part, folded, begin, end));
  }
}

void NameIndex::build(Table& table, bool far) const {
  table.built = true;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
  std::size_t count = 0;
  for (const std::string_view name : names_) {
    const std::size_t n = name.size();
    count += n > kShortName ? kParts : far ? n * (n - std::min<std::size_t>(n, 1)) / 2 : 1 + n;
  }
  keys.reserve(count);
  for (std::uint32_t id = 0; id < names_.size(); ++id) addKeys(names_[id], id, far, keys);
  // a bucket per two keys or so
  std::size_t buckets = 64;
  while (buckets < keys.size() / 2) buckets *= 2;
  table.bucketStart.assign(buckets + 1, 0);
  for (const auto& [key, id] : keys) ++table.bucketStart[(key & (buckets - 1)) + 1];
  for (std::size_t b = 0; b < buckets; ++b) table.bucketStart[b + 1] += table.bucketStart[b];
  std::vector<std::uint32_t> next(table.bucketStart.begin(), table.bucketStart.end() - 1);
  table.entries.resize(keys.size());
  for (const auto& [key, id] : keys) table.entries[next[key & (buckets - 1)]++] = {key, id};
  if (seen_.empty()) seen_.assign(names_.size(), 0);
}

// The names under the keys of one word. The buckets are far apart in
// memory: each is fetched ahead, all of them before the first is read.
void NameIndex::collect(const Table& table, const std::vector<std::uint32_t>& keys,
                        std::vector<std::uint32_t>& found) const {
  const std::size_t mask = table.bucketStart.size() - 2;
  for (const std::uint32_t key : keys) __builtin_prefetch(&table.bucketStart[key & mask]);
  for (const std::uint32_t key : keys)
    __builtin_prefetch(table.entries.data() + table.bucketStart[key & mask]);
  for (const std::uint32_t key : keys) {
    const std::size_t bucket = key & mask;
    for (std::uint32_t at = table.bucketStart[bucket]; at < table.bucketStart[bucket + 1]; ++at) {
      if (found.size() >= kMostCandidates) return;
      const Entry& e = table.entries[at];
      if (e.key != key || seen_[e.id] == question_) continue;
      seen_[e.id] = question_;
      found.push_back(e.id);
    }
  }
}

std::vector<std::string_view> NameIndex::nearest(std::string_view word) const {
  if (names_.empty() || word.size() > kLongestHashed) return {};
  if (!near_.built) build(near_, false);
  ++question_;
  const Prefixes folded(word);
  const std::size_t length = word.size();
  const int edits = editsAllowed(length);
  const bool shortNamesNear = length <= kShortName + static_cast<std::size_t>(edits);
  std::vector<std::uint32_t> keys;
  auto keep = [&](std::uint32_t key) { keys.push_back(key); };
  // A name one edit away meets the word with at most one deletion on the
  // word's side: the word's two-deletion keys are looked up only when no
  // name that near is found.
  if (shortNamesNear) forEachDeletion(folded, 0, 1, keep);
  const std::size_t shortest =
      std::max(kShortName + 1, length - std::min(length, static_cast<std::size_t>(edits)));
  for (std::size_t size = shortest; size <= length + static_cast<std::size_t>(edits); ++size) {
    for (std::size_t part = 0; part < kParts; ++part) {
      const std::size_t begin = partStart(size, part);
      const std::size_t partLength = partStart(size, part + 1) - begin;
      for (int shift = -kMostShift; shift <= kMostShift; ++shift) {
        const long at = static_cast<long>(begin) + shift;
        if (at < 0 || static_cast<std::size_t>(at) + partLength > length) continue;
        const auto from = static_cast<std::size_t>(at);
        keys.push_back(partKey(size, part, folded, from, from + partLength));
      }
    }
  }
  std::vector<std::uint32_t> found;
  collect(near_, keys, found);
  std::size_t distance = 0;
  std::vector<std::string_view> nearest = measured(word, found, distance);
  const bool oneEditAway = distance == 1;
  if (edits < 2 || !shortNamesNear || oneEditAway) return nearest;
  // Two edits: the names with up to two deletions, against the word with
  // up to two; one-deletion keys of the word were looked up above.
  if (!far_.built) build(far_, true);
  std::vector<std::uint32_t> wordTwice;
  forEachDeletion(folded, 2, 2, [&](std::uint32_t key) { wordTwice.push_back(key); });
  collect(near_, wordTwice, found);
  keys.insert(keys.end(), wordTwice.begin(), wordTwice.end());
  collect(far_, keys, found);
  return measured(word, found, distance);
}

std::vector<std::string_view> NameIndex::measured(std::string_view word,
                                                  std::vector<std::uint32_t>& found,
                                                  std::size_t& distance) const {
  // the candidates in the names' order, measured as every name would be
  std::sort(found.begin(), found.end());
  std::vector<std::string_view> candidates;
  candidates.reserve(found.size());
  for (const std::uint32_t id : found) candidates.push_back(names_[id]);
  return nearestWords(word, candidates, distance);
}

}  // namespace pic14
