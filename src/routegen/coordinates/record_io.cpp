#include "routegen/coordinates/record_io.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/console/stop.hpp"

namespace routegen::record_io {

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

int writeAll(const CoordinateFile& file, long offset, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(file.descriptor, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;  // no progress and no reason: taken as a full disk
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void writeAt(const CoordinateFile& file, long offset, const std::string& bytes) {
  const int error = writeAll(file, offset, bytes);
  if (error != 0) throw console::fileFailure("Cannot write", file.name, error);
}

std::int32_t int32At(const char* bytes) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

double doubleAt(const char* bytes) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  double value;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

void putInt32(std::string& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xffU);
}

void putDouble(std::string& out, double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, sizeof u);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((u >> (8 * i)) & 0xffU);
}

}  // namespace routegen::record_io
