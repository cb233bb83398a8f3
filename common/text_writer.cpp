// Buffered writing with the text-mode line end.
#include "text_writer.hpp"

#include <cerrno>
#include <cstring>

#include "platform.hpp"
#include "text.hpp"

namespace pic14 {
namespace {
// Gathers text in a 64 KB buffer and passes it to the sink in large pieces, adding CR before LF on
// the way in where asked. The put methods fill free room directly or go through putRaw, which
// drains a full buffer; flush and the destructor drain the rest. The first failed write sets
// failed_, and later bytes are dropped.
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

bool FdSink::write(const char* data, std::size_t size) {
  while (size > 0) {
    const long n = platform::writeSome(fd_, data, size);
    if (n < 0) {
      // A signal came before any byte was written, so the same piece is tried again.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // A write may take fewer bytes than offered; the loop goes on with the rest.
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
  // Emptied after a failure too, so that room and the inline puts still find space.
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

TextWriter& TextWriter::putSlow(char c) {
  if (c == '\n' && lineEnd_ == LineEnd::CrLf) {
    putRaw("\r\n", 2);
  } else {
    putRaw(&c, 1);
  }
  return *this;
}

TextWriter& TextWriter::putInt(long value) {
  char digits[kMaxDecimal];
  char* end = digits + sizeof digits;
  const char* at = formatDecimal(value, end);
  const auto size = static_cast<std::size_t>(end - at);
  if (size <= buffer_.size() - used_) {
    while (at != end) buffer_[used_++] = *at++;
  } else {
    putRaw(at, size);
  }
  return *this;
}

bool TextWriter::flush() {
  drain();
  return !failed_;
}

}  // namespace pic14
