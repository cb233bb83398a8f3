// Text-mode reading and tokenising, shared by every program.
#include "line_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text.hpp"

namespace pic14 {
namespace {
constexpr std::size_t kBlockSize = 1 << 16;
constexpr char kCtrlZ = 26;
}  // namespace

std::size_t FdSource::read(char* buffer, std::size_t size) {
  if (error_ != 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    error_ = errno;
    return 0;
  }
}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

LineReader::LineReader(ByteSource& source) : source_(source), block_(kBlockSize) {}

bool LineReader::fill() {
  if (ended_) return false;
  pos_ = 0;
  end_ = source_.read(block_.data(), block_.size());
  if (end_ == 0) ended_ = true;
  return end_ != 0;
}

bool LineReader::next(std::string_view& piece) {
  // Most pieces lie whole inside the block and hold no CR or Ctrl-Z: hand
  // them out in place, without copying.
  const std::size_t limit = std::min(end_ - pos_, kMaxPiece);
  const char* start = block_.data() + pos_;
  for (std::size_t i = 0; i < limit; ++i) {
    const char c = start[i];
    if (c == '\n') {
      piece = std::string_view(start, i + 1);
      pos_ += i + 1;
      ++pieces_;
      return true;
    }
    if (c == '\r' || c == kCtrlZ) return nextSlow(piece);
  }
  if (limit == kMaxPiece) {
    piece = std::string_view(start, kMaxPiece);
    pos_ += kMaxPiece;
    ++pieces_;
    return true;
  }
  return nextSlow(piece);
}

bool LineReader::nextSlow(std::string_view& piece) {
  std::size_t length = 0;
  while (length < kMaxPiece) {
    if (pos_ == end_ && !fill()) break;
    const char c = block_[pos_++];
    if (c == '\r') continue;
    if (c == kCtrlZ) {
      // nothing after Ctrl-Z is text: end here and never read again
      ended_ = true;
      pos_ = end_ = 0;
      break;
    }
    line_[length++] = c;
    if (c == '\n') break;
  }
  if (length == 0) return false;
  piece = std::string_view(line_, length);
  ++pieces_;
  return true;
}

std::size_t readTokens(std::string_view piece, std::span<std::string> tokens) {
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = piece.size();
  while (count < tokens.size()) {
    while (i < n && isBlank(piece[i])) ++i;
    if (i == n) break;
    const std::size_t begin = i;
    while (i < n && !isBlank(piece[i])) ++i;
    tokens[count++].assign(piece.data() + begin, i - begin);
  }
  if (count == 0)
    for (auto& token : tokens) token.assign(1, '0');
  return count;
}

}  // namespace pic14
