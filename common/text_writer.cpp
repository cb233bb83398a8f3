// Buffered writing with the text-mode line end.
#include "text_writer.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pic14 {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

bool FdSink::write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

TextWriter::TextWriter(ByteSink& sink, LineEnd lineEnd)
    : sink_(sink), lineEnd_(lineEnd), buffer_(kBufferSize) {}

TextWriter::~TextWriter() {
  flush();
}

void TextWriter::drain() {
  if (used_ > 0 && !failed_ && !sink_.write(buffer_.data(), used_)) failed_ = true;
  used_ = 0;
}

void TextWriter::putRaw(const char* data, std::size_t size) {
  if (failed_) return;
  while (size > 0) {
    if (used_ == buffer_.size()) drain();
    if (failed_) return;
    const std::size_t n = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, n);
    used_ += n;
    data += n;
    size -= n;
  }
}

TextWriter& TextWriter::put(std::string_view text) {
  if (lineEnd_ == LineEnd::Lf) {
    putRaw(text.data(), text.size());
    return *this;
  }
  while (!text.empty()) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    if (lf == nullptr) {
      putRaw(text.data(), text.size());
      break;
    }
    const auto before = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    putRaw(text.data(), before);
    putRaw("\r\n", 2);
    text.remove_prefix(before + 1);
  }
  return *this;
}

TextWriter& TextWriter::put(char c) {
  if (c == '\n' && lineEnd_ == LineEnd::CrLf) {
    putRaw("\r\n", 2);
  } else if (used_ < buffer_.size()) {
    buffer_[used_++] = c;
  } else {
    putRaw(&c, 1);
  }
  return *this;
}

TextWriter& TextWriter::putInt(long value) {
  char digits[24];
  std::size_t n = sizeof digits;
  const bool negative = value < 0;
  // work in unsigned so that the most negative value has a magnitude too
  unsigned long magnitude =
      negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[--n] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits[--n] = '-';
  putRaw(digits + n, sizeof digits - n);
  return *this;
}

bool TextWriter::flush() {
  drain();
  return !failed_;
}

}  // namespace pic14
