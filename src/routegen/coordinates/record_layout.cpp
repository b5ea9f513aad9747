/*
 * Builds the bytes of records and headers and decodes records again. Every record goes through
 * recordBuffer, which fills a fixed array field by field; recordBytes copies that array into a
 * string, and the empty record is an ordinary record with blank text. The stored number is passed
 * apart from the point, so the number in a PointRecord is not what gets written.
 */
#include "routegen/coordinates/record_layout.hpp"

#include <algorithm>

#include "routegen/coordinates/record_io.hpp"

namespace routegen {
namespace {

// The 17-byte field that fills descriptions and empty records.
std::string blankDescription() {
  std::string field(static_cast<std::size_t>(descriptionSize), ' ');
  field.back() = '\0';
  return field;
}

}  // namespace

RecordBytes recordBuffer(const PointFields& point, std::int32_t storedNumber) {
  RecordBytes bytes;
  char* out = record_io::putInt32(bytes.data(), storedNumber);
  out = record_io::putDouble(out, point.northing);
  out = record_io::putDouble(out, point.easting);
  out = record_io::putDouble(out, point.elevation);
  // The text, a zero byte, blanks, and a zero byte at the end of the field.
  const std::size_t kept = std::min(point.description.size(), descriptionLimit);
  // A text of 5 characters gives 5 bytes, a zero byte, 10 blanks and the closing zero; with 16
  // kept, both zero bytes are the same one.
  std::fill(std::copy_n(point.description.data(), kept, out), bytes.data() + bytes.size(), ' ');
  out[kept] = '\0';
  bytes.back() = '\0';
  return bytes;
}

std::string recordBytes(const PointRecord& point, std::int32_t storedNumber) {
  const RecordBytes bytes = recordBuffer(point, storedNumber);
  return std::string(bytes.data(), bytes.size());
}

std::string emptyRecordBytes() {
  return recordBytes(PointRecord{emptyRecordNumber, 0.0, 0.0, noElevation, blankDescription()}, emptyRecordNumber);
}

PointRecord decodeRecord(const char* record) {
  PointRecord point;
  point.number = record_io::int32At(record + numberField);
  // The other fields of an empty record are not decoded; the caller gets the defaults.
  if (point.number == emptyRecordNumber) return PointRecord{};
  point.northing = record_io::doubleAt(record + northingField);
  point.easting = record_io::doubleAt(record + eastingField);
  point.elevation = record_io::doubleAt(record + elevationField);
  std::string field(record + descriptionField, descriptionSize);
  // Without a zero byte find gives npos, and the whole field is taken.
  point.description = field.substr(0, field.find('\0'));
  return point;
}

std::string headerBytes(const std::string& text, std::int32_t lastPointNumber,
                        std::int32_t firstPointNumber) {
  std::string header = text.substr(0, headerTextSize);
  // The numbers are appended at the string's end, so the text must have its exact length first.
  header.resize(headerTextSize, ' ');
  record_io::putInt32(header, lastPointNumber);
  record_io::putInt32(header, firstPointNumber);
  return header;
}

}  // namespace routegen
