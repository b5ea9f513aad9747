// The whole records of an open coordinate file, read a megabyte at a time
// into one buffer and handed on as their fields, the description not
// copied: the export's loop, which allocates nothing per record. A failed
// read ends the program as for every read of the file ("Cannot read").
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "cogo/csv_writer.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/record_io.hpp"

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

// Every whole record in file order; an empty one has number -1.
template <typename Visit>
void forEachRecordFields(const routegen::CoordinateFile& file, Visit visit) {
  constexpr long blockRecords = (1 << 20) / routegen::recordSize;
  std::string block(static_cast<std::size_t>(blockRecords * routegen::recordSize), '\0');
  const long records = routegen::wholeRecordCount(file);
  for (long first = 0; first < records; first += blockRecords) {
    const long wanted = std::min(blockRecords, records - first) * routegen::recordSize;
    const long got =
        routegen::record_io::readInto(file, routegen::recordOffset(first), block.data(), wanted) / routegen::recordSize;
    for (long k = 0; k < got; ++k) visit(record_fields::of(block.data() + k * routegen::recordSize));
  }
}

}  // namespace cogo
