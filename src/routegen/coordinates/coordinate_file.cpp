#include "routegen/coordinates/coordinate_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "common/console/file_names.hpp"
#include "common/console/stop.hpp"
#include "routegen/coordinates/record_io.hpp"
#include "routegen/coordinates/record_layout.hpp"
#include "routegen/coordinates/scan_index.hpp"

namespace routegen {
namespace {

PointRecord notFound() { return PointRecord{}; }

// The name as typed, or its stand-in differing only in letter case.
int openForReadAndWrite(const std::string& name) {
  int descriptor = record_io::openForUpdate(name);
  if (descriptor >= 0 || errno != ENOENT) return descriptor;
  auto standIn = console::resolveInputFile(name);
  return standIn ? record_io::openForUpdate(*standIn) : -1;
}

PointRecord readRecordAt(const CoordinateFile& file, long offset) {
  std::string bytes = record_io::readAt(file, offset, recordSize);
  if (static_cast<long>(bytes.size()) < recordSize) return notFound();
  return decodeRecord(bytes.data());
}


// Magnitude of a point number; 64 bits so that -2147483648 has one.
std::int64_t magnitude(std::int32_t number) { return std::llabs(static_cast<std::int64_t>(number)); }

std::int64_t directOffset(const CoordinateFile& file, std::int64_t number) {
  return headerSize + recordSize * (number - file.firstPointNumber);
}

long recordAt(long offset) { return (offset - headerSize) / recordSize; }

FoundPoint readDirect(CoordinateFile& file, std::int64_t number) {
  std::int64_t offset = directOffset(file, number);
  if (offset < headerSize || offset + recordSize > record_io::fileLength(file)) return {};
  PointRecord point = readRecordAt(file, static_cast<long>(offset));
  if (point.number == emptyRecordNumber) return {};
  return {point, recordAt(static_cast<long>(offset))};
}

// Finds the first whole record in file order that holds the number, as a scan
// of the number fields from the first record would.
FoundPoint readScanned(CoordinateFile& file, std::int64_t number) {
  if (number == 0 || number > INT32_MAX) return {};
  scan_index::synchronise(file);
  auto offset = scan_index::firstRecordOf(file, static_cast<std::int32_t>(number));
  if (!offset) return {};
  return {readRecordAt(file, *offset), recordAt(*offset)};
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
  record_io::writeAt(file, cutOffset, emptyRecordBytes());
}

void writeDirect(CoordinateFile& file, std::string_view bytes, std::int64_t offset) {
  // A point before the first one would land in the header.
  if (offset < headerSize) throw console::fileFailure("Cannot write", file.name, EINVAL);
  // Where a file offset has 32 bits (Windows), a direct-mode file ends at 2 GiB.
  if (offset > LONG_MAX - recordSize) throw console::fileFailure("Cannot write", file.name, EFBIG);
  completeCutRecord(file, offset);
  record_io::writeAt(file, static_cast<long>(offset), bytes);
}

// At the offset, or (nothing) appended after the last whole record, so that
// a truncated tail is written over.
void writeScanned(CoordinateFile& file, std::string_view bytes, std::int32_t storedNumber,
                  std::optional<long> at) {
  long length = record_io::fileLength(file);
  long offset = at ? *at : recordOffset(wholeRecordsIn(length));
  auto previous = scan_index::indexedNumberAt(file, offset);
  record_io::writeAt(file, offset, bytes);
  scan_index::noteWrite(file, offset, length, previous, storedNumber);
}

// The number a record is stored under: a point at 0, 0 is an empty record.
std::int32_t storedNumberOf(const PointRecord& point) {
  bool empty = point.northing == 0.0 && point.easting == 0.0;
  return empty ? emptyRecordNumber : point.number;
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
  file.scanMode = firstNumber == scanModeMark;
  file.firstPointNumber = file.scanMode ? 1 : firstNumber;
  file.lastPointNumber = record_io::int32At(last.data());
  return HeaderRead::ok;
}

FoundPoint findPoint(CoordinateFile& file, std::int32_t number) {
  std::int64_t n = magnitude(number);
  return file.scanMode ? readScanned(file, n) : readDirect(file, n);
}

PointRecord readPoint(CoordinateFile& file, std::int32_t number) { return findPoint(file, number).point; }

long wholeRecordCount(const CoordinateFile& file) { return wholeRecordsIn(record_io::fileLength(file)); }

PointRecord readRecord(const CoordinateFile& file, long k) {
  if (k < 0) return notFound();
  return readRecordAt(file, recordOffset(k));
}

void forEachRecord(const CoordinateFile& file, const std::function<void(long k, const PointRecord&)>& visit) {
  scan_index::readRecords(file, 0, wholeRecordCount(file),
                          [&](long k, const char* bytes) { visit(k, decodeRecord(bytes)); });
}

void writePoint(CoordinateFile& file, const PointRecord& point) {
  const std::int32_t storedNumber = storedNumberOf(point);
  const RecordBytes record = recordBuffer(point, storedNumber);
  const std::string_view bytes(record.data(), record.size());
  if (file.scanMode) {
    writeScanned(file, bytes, storedNumber, std::nullopt);
  } else {
    writeDirect(file, bytes, directOffset(file, point.number));
  }
}

void writeRecord(CoordinateFile& file, long k, const PointRecord& point) {
  // A record before the first one would land in the header.
  if (k < 0) throw console::fileFailure("Cannot write", file.name, EINVAL);
  const std::int32_t storedNumber = storedNumberOf(point);
  const RecordBytes record = recordBuffer(point, storedNumber);
  const std::string_view bytes(record.data(), record.size());
  if (file.scanMode) {
    writeScanned(file, bytes, storedNumber, recordOffset(k));
  } else {
    writeDirect(file, bytes, recordOffset(k));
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
