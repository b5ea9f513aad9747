/*
 * Passes each operation to the matching POSIX call and leaves errno as the system set it. Reads
 * and writes start again after an interrupting signal, but may still move fewer bytes than asked,
 * so a caller that needs them all must loop.
 */
#include "common/files/plain_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files::plain_file {

int openForReading(const std::string& name) { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); }

// Without O_CREAT a missing file is an error and is not created.
int openForWriting(const std::string& name) { return ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC); }

long readAt(int descriptor, char* into, std::size_t count, std::uint64_t offset) {
  for (;;) {
    const ssize_t n = ::pread(descriptor, into, count, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

long writeSome(int descriptor, const char* bytes, std::size_t count) {
  for (;;) {
    const ssize_t n = ::write(descriptor, bytes, count);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

int closeFile(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

Kind kindOf(const std::string& name) {
  struct stat info {};
  // A link that leads nowhere counts as absent too, since stat follows links.
  if (::stat(name.c_str(), &info) != 0) return Kind::absent;
  if (S_ISDIR(info.st_mode)) return Kind::folder;
  return S_ISREG(info.st_mode) ? Kind::regular : Kind::other;
}

}  // namespace files::plain_file
