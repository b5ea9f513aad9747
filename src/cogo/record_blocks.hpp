// A record's stored bytes read as its fields, the description not copied,
// for the export, which allocates nothing per record; and a record's bytes
// made the same quick way, for the import's spool.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cogo/csv_writer.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {

namespace record_fields {

// A little-endian field of the record.
template <typename T>
T at(const char* bytes) {
  static_assert(std::endian::native == std::endian::little, "the records are read as they lie in memory");
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline PointFields of(const char* record) {
  PointFields point;
  point.number = at<std::int32_t>(record + routegen::numberField);
  if (point.number == routegen::emptyRecordNumber) return point;
  point.northing = at<double>(record + routegen::northingField);
  point.easting = at<double>(record + routegen::eastingField);
  point.elevation = at<double>(record + routegen::elevationField);
  const char* description = record + routegen::descriptionField;
  const void* zero = std::memchr(description, '\0', routegen::descriptionSize);
  point.description = std::string_view(
      description, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - description)
                        : static_cast<std::size_t>(routegen::descriptionSize));
  return point;
}

// The 45 bytes of the point's record, as routegen::recordBuffer lays them
// out (the description cut to 16 bytes, a zero byte, blanks, a zero byte at
// the end), the numbers copied as they lie in memory.
inline routegen::RecordBytes bytesOf(const routegen::PointRecord& point) {
  static_assert(std::endian::native == std::endian::little, "the records are written as they lie in memory");
  routegen::RecordBytes bytes;
  char* out = bytes.data();
  std::memcpy(out + routegen::numberField, &point.number, sizeof point.number);
  std::memcpy(out + routegen::northingField, &point.northing, sizeof point.northing);
  std::memcpy(out + routegen::eastingField, &point.easting, sizeof point.easting);
  std::memcpy(out + routegen::elevationField, &point.elevation, sizeof point.elevation);
  char* description = out + routegen::descriptionField;
  const std::size_t kept = std::min(point.description.size(), routegen::descriptionLimit);
  std::memset(description, ' ', routegen::descriptionSize);
  std::memcpy(description, point.description.data(), kept);
  description[kept] = '\0';
  bytes.back() = '\0';
  return bytes;
}

}  // namespace record_fields

}  // namespace cogo
