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

void writeAt(const CoordinateFile& file, long offset, std::string_view bytes) {
  ssize_t n;
  do {
    n = pwrite(file.descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw console::fileFailure("Cannot write", file.name, errno);
  // A record is whole or it is a failure: a short write means the disk is full.
  if (static_cast<std::size_t>(n) != bytes.size()) throw console::fileFailure("Cannot write", file.name, ENOSPC);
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

char* putInt32(char* out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) *out++ = static_cast<char>((u >> (8 * i)) & 0xffU);
  return out;
}

char* putDouble(char* out, double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, sizeof u);
  for (int i = 0; i < 8; ++i) *out++ = static_cast<char>((u >> (8 * i)) & 0xffU);
  return out;
}

void putInt32(std::string& out, std::int32_t value) {
  char bytes[4];
  out.append(bytes, putInt32(bytes, value));
}

void putDouble(std::string& out, double value) {
  char bytes[8];
  out.append(bytes, putDouble(bytes, value));
}

}  // namespace routegen::record_io
