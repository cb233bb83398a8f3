// A block of bytes that is never cleared: its memory is touched only where
// something is written, which a short run notices as fewer page faults.
#pragma once

#include <cstddef>
#include <memory>

namespace pic14 {

/// A fixed-size block of bytes, left uninitialised.
class ByteBuffer {
 public:
  explicit ByteBuffer(std::size_t size)
      : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  char operator[](std::size_t i) const { return bytes_[i]; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

}  // namespace pic14
