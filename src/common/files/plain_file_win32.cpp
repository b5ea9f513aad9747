/*
 * Does the descriptor work through the C runtime, in binary mode so that line ends pass unchanged,
 * and with descriptors that child processes do not inherit. Reading at an offset moves the
 * descriptor's own position, so reads and writes on one descriptor affect each other.
 */
#include "common/files/plain_file.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

namespace files::plain_file {

// A folder refuses to open with "Permission denied" here; it is named as a
// folder, as on Linux.
int openForReading(const std::string& name) {
  const int descriptor = _open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (descriptor < 0 && errno == EACCES && kindOf(name) == Kind::folder) errno = EISDIR;
  return descriptor;
}

int openForWriting(const std::string& name) {
  return _open(name.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
}

long readAt(int descriptor, char* into, std::size_t count, std::uint64_t offset) {
  if (_lseeki64(descriptor, static_cast<__int64>(offset), SEEK_SET) < 0) return -1;
  // _read returns an int, so one call is capped at INT_MAX: a request for 3221225472 bytes asks
  // for 2147483647, and the caller must come back for the rest.
  const unsigned chunk = count > INT_MAX ? INT_MAX : static_cast<unsigned>(count);
  return _read(descriptor, into, chunk);
}

long writeSome(int descriptor, const char* bytes, std::size_t count) {
  const unsigned chunk = count > INT_MAX ? INT_MAX : static_cast<unsigned>(count);
  return _write(descriptor, bytes, chunk);
}

int closeFile(int descriptor) { return _close(descriptor) == 0 ? 0 : errno; }

Kind kindOf(const std::string& name) {
  struct _stat64 info {};
  if (_stat64(name.c_str(), &info) != 0) return Kind::absent;
  if ((info.st_mode & _S_IFMT) == _S_IFDIR) return Kind::folder;
  return (info.st_mode & _S_IFMT) == _S_IFREG ? Kind::regular : Kind::other;
}

}  // namespace files::plain_file
