// The labels and defined names of a source indexed for suggestions, so that
// the names nearest to a misspelt word are found without measuring the word
// against every name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pic14 {

/// Names in the order that suggestions list them, answering what
/// nearestWords over all of them answers, in time that does not grow with
/// the number of names.
class NameIndex {
 public:
  /// The names, kept as views; the index is built at the first question
  /// that needs it.
  explicit NameIndex(std::vector<std::string_view> names) : names_(std::move(names)) {}

  /// The names nearest to word, as nearestWords(word, names) gives them;
  /// where more than kMostCandidates names are near enough to be measured,
  /// only the first of them in order are.
  std::vector<std::string_view> nearest(std::string_view word) const;

  /// Most names measured for one word: a bound on the cost of a question.
  static constexpr std::size_t kMostCandidates = 256;

 private:
  // Keys in buckets by their low bits: bucket b holds entries bucketStart[b]
  // to bucketStart[b + 1], in the order of their names.
  struct Entry {
    std::uint32_t key;
    std::uint32_t id;
  };
  struct Table {
    bool built = false;
    std::vector<std::uint32_t> bucketStart;
    std::vector<Entry> entries;
  };
  // near_: the short names and up to one deletion, and the parts of long
  // names; far_: the short names with two deletions, built only when a word
  // has no name one edit away.
  void build(Table& table, bool far) const;
  void addKeys(std::string_view name, std::uint32_t id, bool far,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& keys) const;
  std::vector<std::string_view> measured(std::string_view word, std::vector<std::uint32_t>& found,
                                         std::size_t& distance) const;
  void collect(const Table& table, const std::vector<std::uint32_t>& keys,
               std::vector<std::uint32_t>& found) const;

  std::vector<std::string_view> names_;
  mutable Table near_;
  mutable Table far_;
  mutable std::vector<std::uint32_t> seen_;  // the question that last found each name
  mutable std::uint32_t question_ = 0;
};

}  // namespace pic14
