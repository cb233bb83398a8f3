// Append-only storage of small byte records in blocks that never move, so
// that a pointer into a record stays valid for the whole run.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace pic14 {

/// Longest record that one append may ask for.
inline constexpr std::size_t kLongestRecord = 1024;

/// Records appended one after the other, read back in the same order.
class RecordStore {
 public:
  /// Room for size bytes (at most kLongestRecord) at the end of the store;
  /// every byte must be written before the store is read.
  char* append(std::size_t size);

  /// Calls visit(record) for every record in order; visit reads the record
  /// that starts at record and returns the byte after it, or null to stop.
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

/// Writes text as a length byte and its bytes (at most 255) at at; returns
/// the byte after it.
char* putCounted(char* at, std::string_view text);

/// Reads a text written by putCounted.
inline std::string_view counted(const char* at) {
  return {at + 1, static_cast<unsigned char>(*at)};
}

/// Bytes that putCounted writes for text.
inline std::size_t countedSize(std::string_view text) {
  return 1 + text.size();
}

template <class Visit>
void RecordStore::forEach(Visit visit) const {
  for (const Block& block : blocks_) {
    const char* at = block.bytes.get();
    const char* end = at + block.size;
    while (at < end) {
      at = visit(at);
      if (at == nullptr) return;
    }
  }
}

}  // namespace pic14
