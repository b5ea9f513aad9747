// The bytes of a coordinate-file record and header, as every program of the
// project writes them (the layout itself: coordinate_file.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {

inline constexpr std::int64_t headerTextSize = lastPointOffset;  // header bytes carried through untouched
inline constexpr std::size_t descriptionLimit = descriptionSize - 1;

// The 45 bytes of a record holding the point under storedNumber (-1: an
// empty record). The description field is the text, a zero byte, and blanks
// after it; a text of 17 characters or more keeps its first 16.
std::string recordBytes(const PointRecord& point, std::int32_t storedNumber);

// The same in a buffer of their own, for a write that allocates nothing.
using RecordBytes = std::array<char, recordSize>;
RecordBytes recordBuffer(const PointFields& point, std::int32_t storedNumber);
inline RecordBytes recordBuffer(const PointRecord& point, std::int32_t storedNumber) {
  return recordBuffer(fieldsOf(point), storedNumber);
}

// The 45 bytes of an empty record.
std::string emptyRecordBytes();

// The record whose 45 bytes start at record; number -1 for an empty record.
PointRecord decodeRecord(const char* record);

// The 38 header bytes: the text blank-padded (or cut) to 30 bytes, then the
// last and the first point number.
std::string headerBytes(const std::string& text, std::int32_t lastPointNumber,
                        std::int32_t firstPointNumber);

}  // namespace routegen
