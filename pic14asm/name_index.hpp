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
  /// The names, kept as views; the index is built at the first question.
  explicit NameIndex(std::vector<std::string_view> names) : names_(std::move(names)) {}

  /// The names nearest to word, as nearestWords(word, names) gives them;
  /// where more than kMostCandidates names are near enough to be measured,
  /// only the first of them in order are.
  std::vector<std::string_view> nearest(std::string_view word) const;

  /// Most names measured for one word: a bound on the cost of a question.
  static constexpr std::size_t kMostCandidates = 256;

 private:
  void build() const;
  void addKeys(std::string_view name, std::uint32_t id,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& keys) const;
  std::vector<std::string_view> measured(std::string_view word,
                                         std::vector<std::uint32_t>& found) const;
  void collect(const std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& found) const;

  std::vector<std::string_view> names_;
  // The keys of every name in buckets by their low bits: bucket b holds
  // entries bucketStart_[b] to bucketStart_[b + 1].
  mutable bool built_ = false;
  struct Entry {
    std::uint32_t key;
    std::uint32_t id;
  };
  mutable std::vector<std::uint32_t> bucketStart_;
  mutable std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> seen_;  // the question that last found each name
  mutable std::uint32_t question_ = 0;
};

}  // namespace pic14
