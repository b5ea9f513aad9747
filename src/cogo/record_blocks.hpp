// A record's stored bytes read as its fields, the description not copied,
// for the export, which allocates nothing per record.
#pragma once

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

}  // namespace record_fields

}  // namespace cogo
