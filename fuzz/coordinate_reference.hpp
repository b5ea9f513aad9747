// The coordinate file read the plain way, straight from its bytes, for the
// fuzz target to hold the reader against: a direct-mode point at its computed
// record, a scan-mode point as the first whole record in file order that
// holds its number.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "routegen/coordinates/coordinate_file.hpp"

namespace fuzzing {

inline std::string fileBytes(int descriptor) {
  std::string bytes;
  char block[65536];
  for (off_t offset = 0;;) {
    const ssize_t got = pread(descriptor, block, sizeof block, offset);
    if (got <= 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
    offset += got;
  }
}

template <typename T>
T fieldAt(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);  // little-endian machine
  return value;
}

struct ReferencePoint {
  routegen::PointRecord point;  // number -1 when not found
  std::int64_t offset = -1;     // record offset of a found point
};

inline ReferencePoint recordAt(const std::string& bytes, std::int64_t offset) {
  ReferencePoint found;
  const auto at = static_cast<std::size_t>(offset);
  const auto number = fieldAt<std::int32_t>(bytes, at);
  if (number == -1) return found;
  found.offset = offset;
  found.point.number = number;
  found.point.northing = fieldAt<double>(bytes, at + 4);
  found.point.easting = fieldAt<double>(bytes, at + 12);
  found.point.elevation = fieldAt<double>(bytes, at + 20);
  const std::string field = bytes.substr(at + 28, 17);
  found.point.description = field.substr(0, field.find('\0'));
  return found;
}

inline ReferencePoint referenceRead(const std::string& bytes, const routegen::CoordinateFile& file,
                                    std::int32_t requested) {
  const std::int64_t n = std::llabs(static_cast<std::int64_t>(requested));
  const auto length = static_cast<std::int64_t>(bytes.size());
  if (!file.scanMode()) {
    const std::int64_t offset = routegen::headerSize + routegen::recordSize * (n - file.firstPointNumber());
    if (offset < routegen::headerSize || offset + routegen::recordSize > length) return {};
    return recordAt(bytes, offset);
  }
  if (n == 0 || n > INT32_MAX) return {};
  for (std::int64_t offset = routegen::headerSize; offset + routegen::recordSize <= length;
       offset += routegen::recordSize) {
    if (fieldAt<std::int32_t>(bytes, static_cast<std::size_t>(offset)) == n)
      return recordAt(bytes, offset);
  }
  return {};
}

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool samePoint(const routegen::PointRecord& a, const routegen::PointRecord& b) {
  if (a.number != b.number) return false;
  if (a.number == -1) return true;  // the not-found result
  return sameBits(a.northing, b.northing) && sameBits(a.easting, b.easting) &&
         sameBits(a.elevation, b.elevation) && a.description == b.description;
}

}  // namespace fuzzing
