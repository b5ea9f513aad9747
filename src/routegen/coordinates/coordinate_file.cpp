#include "routegen/coordinates/coordinate_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "routegen/coordinates/record_io.hpp"
#include "routegen/coordinates/scan_index.hpp"

namespace routegen {
namespace {

constexpr long lastPointOffset = 30;
constexpr long firstPointOffset = 34;
constexpr int descriptionSize = 17;

// The 17-byte field that fills descriptions and empty records.
const std::string blankDescription = std::string(16, ' ') + '\0';

PointRecord notFound() { return PointRecord{}; }

// The name as typed, or its stand-in differing only in letter case.
int openForReadAndWrite(const std::string& name) {
  int descriptor = record_io::openForUpdate(name);
  if (descriptor >= 0 || errno != ENOENT) return descriptor;
  auto standIn = console::resolveInputFile(name);
  return standIn ? record_io::openForUpdate(*standIn) : -1;
}

PointRecord decodeRecord(const std::string& bytes) {
  PointRecord point;
  point.number = record_io::int32At(bytes.data());
  if (point.number == -1) return notFound();
  point.northing = record_io::doubleAt(bytes.data() + 4);
  point.easting = record_io::doubleAt(bytes.data() + 12);
  point.elevation = record_io::doubleAt(bytes.data() + 20);
  std::string field = bytes.substr(28, descriptionSize);
  point.description = field.substr(0, field.find('\0'));
  return point;
}

PointRecord readRecordAt(CoordinateFile& file, long offset) {
  std::string bytes = record_io::readAt(file, offset, recordSize);
  if (static_cast<long>(bytes.size()) < recordSize) return notFound();
  return decodeRecord(bytes);
}

// Magnitude of a point number; 64 bits so that -2147483648 has one.
std::int64_t magnitude(std::int32_t number) { return std::llabs(static_cast<std::int64_t>(number)); }

std::int64_t directOffset(const CoordinateFile& file, std::int64_t number) {
  return headerSize + recordSize * (number - file.firstPointNumber);
}

PointRecord readDirect(CoordinateFile& file, std::int64_t number) {
  std::int64_t offset = directOffset(file, number);
  if (offset < headerSize || offset + recordSize > record_io::fileLength(file)) return notFound();
  return readRecordAt(file, static_cast<long>(offset));
}

// Finds the first whole record in file order that holds the number, as a scan
// of the number fields from the first record would.
PointRecord readScanned(CoordinateFile& file, std::int64_t number) {
  if (number == 0 || number > INT32_MAX) return notFound();
  scan_index::synchronise(file);
  auto offset = scan_index::firstRecordOf(file, static_cast<std::int32_t>(number));
  if (!offset) return notFound();
  file.lastFoundPosition = *offset;
  return readRecordAt(file, *offset);
}

// Text, a zero byte, then the tail of the blank description: 17 bytes. A text
// of 17 characters or more keeps its first 16.
std::string descriptionField(const std::string& text) {
  std::string field = text + '\0';
  if (field.size() > descriptionSize) return text.substr(0, descriptionSize - 1) + '\0';
  return field + blankDescription.substr(field.size());
}

std::string recordBytes(const PointRecord& point, std::int32_t storedNumber) {
  std::string bytes;
  bytes.reserve(recordSize);
  record_io::putInt32(bytes, storedNumber);
  record_io::putDouble(bytes, point.northing);
  record_io::putDouble(bytes, point.easting);
  record_io::putDouble(bytes, point.elevation);
  bytes += descriptionField(point.description);
  return bytes;
}

// A record cut short at the end of the file: what a write leaves when the
// process is killed while the kernel copies it across a page boundary. It is
// never found as a point; but a record written beyond it would turn it into
// a whole record with zeros in its tail, a damaged point. So before any other
// record is written it is completed as an empty record: the point whose write
// was cut off is simply not there, as its screen line never showed. Only a
// file as it was opened can hold one: this program writes whole records, so
// the look is made once, before the first write.
void completeCutRecord(CoordinateFile& file, std::int64_t writeOffset) {
  if (file.cutRecordChecked) return;
  file.cutRecordChecked = true;
  const long length = record_io::fileLength(file);
  const long tail = length < headerSize ? 0 : (length - headerSize) % recordSize;
  const long cutOffset = length - tail;
  if (tail == 0 || writeOffset == cutOffset) return;
  record_io::writeAt(file, cutOffset, recordBytes(PointRecord{-1, 0.0, 0.0, noElevation, blankDescription}, -1));
}

void writeDirect(CoordinateFile& file, const std::string& bytes, std::int32_t number) {
  std::int64_t offset = directOffset(file, number);
  // A point before the first one would land in the header.
  if (offset < headerSize) throw console::fileFailure("Cannot write", file.name, EINVAL);
  // Where a file offset has 32 bits (Windows), a direct-mode file ends at 2 GiB.
  if (offset > LONG_MAX - recordSize) throw console::fileFailure("Cannot write", file.name, EFBIG);
  completeCutRecord(file, offset);
  record_io::writeAt(file, static_cast<long>(offset), bytes);
}

void writeScanned(CoordinateFile& file, const std::string& bytes, std::int32_t storedNumber) {
  long length = record_io::fileLength(file);
  long offset;
  if (file.overwriteMode) {
    offset = file.lastFoundPosition;
    file.overwriteMode = false;
  } else {
    // Appended after the last whole record: a truncated tail is written over.
    long whole = length < headerSize ? 0 : (length - headerSize) / recordSize;
    offset = headerSize + recordSize * whole;
  }
  auto previous = scan_index::indexedNumberAt(file, offset);
  record_io::writeAt(file, offset, bytes);
  scan_index::noteWrite(file, offset, length, previous, storedNumber);
}

}  // namespace

HeaderRead readCoordinateHeader(CoordinateFile& file, const std::string& name) {
  closeCoordinateFile(file);
  file = CoordinateFile{};
  file.name = name;
  int descriptor = openForReadAndWrite(name);
  if (descriptor < 0) return HeaderRead::cannotOpen;
  file.descriptor = descriptor;
  if (record_io::fileLength(file) < headerSize) {
    closeCoordinateFile(file);
    return HeaderRead::tooShort;
  }
  std::string first = record_io::readAt(file, firstPointOffset, 4);
  std::string last = record_io::readAt(file, lastPointOffset, 4);
  if (first.size() < 4 || last.size() < 4) {
    closeCoordinateFile(file);
    return HeaderRead::tooShort;
  }
  std::int32_t firstNumber = record_io::int32At(first.data());
  file.scanMode = firstNumber == -1;
  file.firstPointNumber = file.scanMode ? 1 : firstNumber;
  file.lastPointNumber = record_io::int32At(last.data());
  return HeaderRead::ok;
}

PointRecord readPoint(CoordinateFile& file, std::int32_t number) {
  std::int64_t n = magnitude(number);
  return file.scanMode ? readScanned(file, n) : readDirect(file, n);
}

void writePoint(CoordinateFile& file, const PointRecord& point) {
  bool empty = point.northing == 0.0 && point.easting == 0.0;
  std::int32_t storedNumber = empty ? -1 : point.number;
  std::string bytes = recordBytes(point, storedNumber);
  if (file.scanMode) {
    writeScanned(file, bytes, storedNumber);
  } else {
    writeDirect(file, bytes, point.number);
  }
}

void storeLastPointNumber(CoordinateFile& file) {
  std::string bytes;
  record_io::putInt32(bytes, file.lastPointNumber);
  record_io::writeAt(file, lastPointOffset, bytes);
}

void closeCoordinateFile(CoordinateFile& file) {
  if (file.descriptor >= 0) record_io::closeDescriptor(file.descriptor);
  file.descriptor = -1;
  file.scanIndex = ScanIndex{};
}

}  // namespace routegen
