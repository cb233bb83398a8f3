// Blocks of the record store: small ones for small sources, growing to 1 MiB.
#include "record_store.hpp"

#include <algorithm>
#include <cstring>

namespace pic14 {
namespace {
constexpr std::size_t kFirstBlock = 1 << 12;
constexpr std::size_t kLargestBlock = 1 << 20;
static_assert(kFirstBlock >= kLongestRecord);
}  // namespace

char* RecordStore::append(std::size_t size) {
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
    const std::size_t capacity =
        std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocks_.size(), 8));
    // left uninitialised: the caller writes every byte it asked for
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
  }
  Block& block = blocks_.back();
  char* at = block.bytes.get() + block.size;
  block.size += size;
  return at;
}

char* putCounted(char* at, std::string_view text) {
  *at++ = static_cast<char>(text.size());
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace pic14
