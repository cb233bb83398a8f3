// Windows and Unix file access behind one interface. On Windows the C
// runtime's text mode would turn LF into CR LF and stop at Ctrl-Z; the
// programs keep their own rules for both, so every stream is binary.
#include "platform.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <csignal>
#endif

namespace pic14::platform {
namespace {

#ifdef _WIN32
constexpr int kReadFlags = _O_RDONLY | _O_BINARY | _O_NOINHERIT;
constexpr int kWriteFlags = _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
// one call of the Windows runtime moves at most an unsigned int of bytes
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

int openFile(const char* path, int flags, int mode) {
  return ::_open(path, flags, mode);
}
bool isDirectory(int fd) {
  struct _stat64 info {};
  return ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}
long readFile(int fd, char* buffer, std::size_t size) {
  return ::_read(fd, buffer, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}
long writeFile(int fd, const char* data, std::size_t size) {
  return ::_write(fd, data, static_cast<unsigned>(std::min(size, kMaxTransfer)));
}
int closeDescriptor(int fd) {
  return ::_close(fd);
}
// Windows has no SIGPIPE: a closed pipe already comes back as a failed write
void setUpStandardStreams() {
  for (const int fd : {kStandardInput, kStandardOutput, kStandardError}) ::_setmode(fd, _O_BINARY);
}
#else
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC;
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
constexpr int kNewFileMode = 0666;

int openFile(const char* path, int flags, int mode) {
  return ::open(path, flags, mode);
}
bool isDirectory(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}
long readFile(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}
long writeFile(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
int closeDescriptor(int fd) {
  return ::close(fd);
}
// Unix streams are always binary
void setUpStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
}
#endif

}  // namespace

int openForReading(const char* path) {
  // Windows refuses to open a directory (EACCES); Unix opens it, so the
  // directory is caught here
  const int fd = openFile(path, kReadFlags, 0);
  if (fd < 0) return -1;
  if (isDirectory(fd)) {
    closeDescriptor(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

int openForWriting(const char* path) {
  return openFile(path, kWriteFlags, kNewFileMode);
}

long readSome(int fd, char* buffer, std::size_t size) {
  return readFile(fd, buffer, size);
}

long writeSome(int fd, const char* data, std::size_t size) {
  return writeFile(fd, data, size);
}

int closeFile(int fd) {
  return closeDescriptor(fd);
}

void prepareStandardStreams() {
  setUpStandardStreams();
}

}  // namespace pic14::platform
