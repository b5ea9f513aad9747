#include "common/files/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files/staged_file.hpp"

namespace files {
namespace {

// Closes the descriptor on every way out.
struct OpenDescriptor {
  int descriptor;
  ~OpenDescriptor() { ::close(descriptor); }
};

}  // namespace

std::string readWholeFile(const std::string& name) {
  OpenDescriptor file{::open(name.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.descriptor < 0) throw FileError{name, std::strerror(errno)};
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0) throw FileError{name, std::strerror(errno)};
  if (S_ISDIR(info.st_mode)) throw FileError{name, std::strerror(EISDIR)};
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(file.descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError{name, std::strerror(errno)};
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace files
