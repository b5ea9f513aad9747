// The coordinate file's positioned reads and writes on Linux: pread, pwrite.
#include "routegen/coordinates/record_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/console/stop.hpp"

namespace routegen::record_io {

int openForUpdate(const std::string& name) { return open(name.c_str(), O_RDWR | O_CLOEXEC); }

void closeDescriptor(int descriptor) { close(descriptor); }

long fileLength(const CoordinateFile& file) {
  struct stat info {};
  if (fstat(file.descriptor, &info) != 0) throw console::fileFailure("Cannot read", file.name, errno);
  return static_cast<long>(info.st_size);
}

std::string readAt(const CoordinateFile& file, long offset, long size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  long done = 0;
  while (done < size) {
    ssize_t n = pread(file.descriptor, bytes.data() + done, static_cast<std::size_t>(size - done),
                      static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw console::fileFailure("Cannot read", file.name, errno);
    if (n == 0) break;  // the end of the file
    done += n;
  }
  bytes.resize(static_cast<std::size_t>(done));
  return bytes;
}

void writeAt(const CoordinateFile& file, long offset, std::string_view bytes) {
  ssize_t n;
  do {
    n = pwrite(file.descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw console::fileFailure("Cannot write", file.name, errno);
  // A record is whole or it is a failure: a short write means the disk is full.
  if (static_cast<std::size_t>(n) != bytes.size()) throw console::fileFailure("Cannot write", file.name, ENOSPC);
}

}  // namespace routegen::record_io
