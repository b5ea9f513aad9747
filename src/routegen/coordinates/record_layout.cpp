#include "routegen/coordinates/record_layout.hpp"

#include "routegen/coordinates/record_io.hpp"

namespace routegen {
namespace {

// The 17-byte field that fills descriptions and empty records.
std::string blankDescription() { return std::string(descriptionLimit, ' ') + '\0'; }

std::string descriptionBytes(const std::string& text) {
  std::string field = text + '\0';
  if (field.size() > descriptionSize) return text.substr(0, descriptionLimit) + '\0';
  return field + blankDescription().substr(field.size());
}

}  // namespace

std::string recordBytes(const PointRecord& point, std::int32_t storedNumber) {
  std::string bytes;
  bytes.reserve(recordSize);
  record_io::putInt32(bytes, storedNumber);
  record_io::putDouble(bytes, point.northing);
  record_io::putDouble(bytes, point.easting);
  record_io::putDouble(bytes, point.elevation);
  bytes += descriptionBytes(point.description);
  return bytes;
}

std::string emptyRecordBytes() {
  return recordBytes(PointRecord{emptyRecordNumber, 0.0, 0.0, noElevation, blankDescription()}, emptyRecordNumber);
}

PointRecord decodeRecord(const char* record) {
  PointRecord point;
  point.number = record_io::int32At(record + numberField);
  if (point.number == emptyRecordNumber) return PointRecord{};
  point.northing = record_io::doubleAt(record + northingField);
  point.easting = record_io::doubleAt(record + eastingField);
  point.elevation = record_io::doubleAt(record + elevationField);
  std::string field(record + descriptionField, descriptionSize);
  point.description = field.substr(0, field.find('\0'));
  return point;
}

std::string headerBytes(const std::string& text, std::int32_t lastPointNumber,
                        std::int32_t firstPointNumber) {
  std::string header = text.substr(0, headerTextSize);
  header.resize(headerTextSize, ' ');
  record_io::putInt32(header, lastPointNumber);
  record_io::putInt32(header, firstPointNumber);
  return header;
}

}  // namespace routegen
