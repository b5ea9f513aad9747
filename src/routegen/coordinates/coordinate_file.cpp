#include "routegen/coordinates/coordinate_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/console/stop.hpp"
#include "common/files/file_names.hpp"
#include "common/files/writer_lock.hpp"
#include "routegen/coordinates/file_watch.hpp"
#include "routegen/coordinates/record_io.hpp"
#include "routegen/coordinates/record_layout.hpp"
#include "routegen/coordinates/scan_index.hpp"

namespace routegen {
namespace {

PointRecord notFound() { return PointRecord{}; }

// The name as typed, or its stand-in differing only in letter case; opened
// gets the name that opened, error the system's reason when neither opens.
int openAs(FileAccess access, const std::string& name, std::string& opened, int& error) {
  const auto open = access == FileAccess::readOnly ? record_io::openForReading : record_io::openForUpdate;
  opened = name;
  int descriptor = open(name);
  if (descriptor >= 0) return descriptor;
  error = errno;
  if (error != ENOENT) return -1;
  auto standIn = files::resolveInputFile(name);
  if (!standIn) return -1;
  opened = *standIn;
  descriptor = open(opened);
  if (descriptor < 0) error = errno;
  return descriptor;
}

// A writer replacing the file again at every try holds it as far as this
// run can tell.
constexpr int openingsWhileReplaced = 5;

// Opens the file, and for the sole writer takes the writers' lock on it
// before anything is read: the descriptor, or -1 with the outcome.
int openAndLock(CoordinateFile& file, const std::string& name, FileAccess access, HeaderRead& refused) {
  refused = HeaderRead::cannotOpen;
  for (int attempt = 0; attempt < openingsWhileReplaced; ++attempt) {
    std::string opened;
    const int descriptor = openAs(access, name, opened, file.openError);
    if (descriptor < 0 || access != FileAccess::soleWriter) return descriptor;
    switch (files::lockForWriting(descriptor, opened, file.openError)) {
      case files::Lock::taken: file.locked = true; return descriptor;
      case files::Lock::lostItsName: record_io::closeDescriptor(descriptor); continue;
      case files::Lock::inUse: refused = HeaderRead::inUse; break;
      case files::Lock::failed: break;
    }
    record_io::closeDescriptor(descriptor);
    return -1;
  }
  refused = HeaderRead::inUse;
  return -1;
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

// The file's length now. A file shorter than this run knows it was cut by
// another program: that ends the program rather than leave points unfound.
long watchedLength(CoordinateFile& file) {
  const long length = record_io::fileLength(file);
  if (length < file.watch.knownLength) file_watch::look(file);
  return length;
}

FoundPoint readDirect(CoordinateFile& file, std::int64_t number) {
  std::int64_t offset = directOffset(file, number);
  if (offset < headerSize || offset + recordSize > watchedLength(file)) return {};
  PointRecord point = readRecordAt(file, static_cast<long>(offset));
  if (point.number == emptyRecordNumber) return {};
  return {point, recordAt(static_cast<long>(offset))};
}

// Finds the first whole record in file order that holds the number, as a scan
// of the number fields from the first record would.
FoundPoint readScanned(CoordinateFile& file, std::int64_t number) {
  if (number == 0 || number > INT32_MAX) return {};
  scan_index::synchronise(file, watchedLength(file));
  auto offset = scan_index::firstRecordOf(file, static_cast<std::int32_t>(number));
  if (!offset) return {};
  return {readRecordAt(file, *offset), recordAt(*offset)};
}

// The record boundary where the file ends as this run knows it: a record cut
// short at the end (what a kill during a write across a page boundary leaves)
// is written over from there.
long knownEnd(const CoordinateFile& file) { return recordOffset(knownRecordCount(file)); }

void cutBack(CoordinateFile& file, long length) {
  // The write's own reason is the one reported; this is a last effort.
  if (record_io::cutBack(file, length) == 0) file_watch::noteCutBack(file, length);
}

// One record's bytes at offset. An append that fails or comes back short is
// cut back to the record boundary where it began, so that the file holds only
// whole records, before the stop.
void placeRecord(CoordinateFile& file, long offset, std::string_view bytes) {
  const int error = record_io::writeAll(file, offset, bytes);
  if (error != 0) {
    if (offset + recordSize > file.watch.knownLength) cutBack(file, offset);
    throw console::fileFailure("Cannot write", file.name, error);
  }
  file_watch::noteWritten(file, offset, bytes);
}

// No record is written beyond the end of the file: one further on is reached
// by empty records from the end up to it, so that no hole is left to read as
// zero records. The file is looked at first, as it may have grown meanwhile.
void reachRecord(CoordinateFile& file, long offset) {
  if (offset <= knownEnd(file)) return;
  file_watch::look(file);
  const std::string empty = emptyRecordBytes();
  for (long at = knownEnd(file); at < offset; at += recordSize) {
    file_watch::beforeWrite(file);
    placeRecord(file, at, empty);
  }
}

void writeDirect(CoordinateFile& file, std::string_view bytes, std::int64_t offset) {
  // A point before the first one would land in the header.
  if (offset < headerSize) throw console::fileFailure("Cannot write", file.name, EINVAL);
  // Where a file offset has 32 bits (Windows), a direct-mode file ends at 2 GiB.
  if (offset > LONG_MAX - recordSize) throw console::fileFailure("Cannot write", file.name, EFBIG);
  file_watch::beforeWrite(file);
  reachRecord(file, static_cast<long>(offset));
  placeRecord(file, static_cast<long>(offset), bytes);
}

// At the offset, or (nothing) appended after the last whole record, so that
// a truncated tail is written over. The length is asked for at every write
// here anyway: a file that is not as this run knows it is looked at at once.
void writeScanned(CoordinateFile& file, std::string_view bytes, std::int32_t storedNumber,
                  std::optional<long> at) {
  file_watch::beforeWrite(file);
  long length = watchedLength(file);
  if (length > file.watch.knownLength) file_watch::look(file);  // grown by another program: taken in
  long offset = at ? *at : recordOffset(wholeRecordsIn(length));
  reachRecord(file, offset);
  auto previous = scan_index::indexedNumberAt(file, offset);
  placeRecord(file, offset, bytes);
  scan_index::noteWrite(file, offset, length, previous, storedNumber);
}

// The number a record is stored under: a point at 0, 0 is an empty record.
std::int32_t storedNumberOf(const PointRecord& point) {
  bool empty = point.northing == 0.0 && point.easting == 0.0;
  return empty ? emptyRecordNumber : point.number;
}

}  // namespace

HeaderRead readCoordinateHeader(CoordinateFile& file, const std::string& name, FileAccess access) {
  closeCoordinateFile(file);
  file = CoordinateFile{};
  file.name = name;
  HeaderRead refused = HeaderRead::ok;
  const int descriptor = openAndLock(file, name, access, refused);
  if (descriptor < 0) return refused;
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
  file_watch::start(file);
  return HeaderRead::ok;
}

void goOnAfterACutOffWrite(CoordinateFile& file) {
  if (file.scanMode) return;
  const std::int64_t lastRecorded = std::int64_t{file.firstPointNumber} + knownRecordCount(file) - 1;
  if (file.lastPointNumber == lastRecorded + 1) file.lastPointNumber = static_cast<std::int32_t>(lastRecorded);
}

std::string cannotOpenReason(const CoordinateFile& file, FileAccess access) {
  const char* purpose = access == FileAccess::readOnly ? "reading" : "reading and writing";
  return std::string("cannot be opened for ") + purpose + ": " + std::strerror(file.openError);
}

FoundPoint findPoint(CoordinateFile& file, std::int32_t number) {
  std::int64_t n = magnitude(number);
  return file.scanMode ? readScanned(file, n) : readDirect(file, n);
}

PointRecord readPoint(CoordinateFile& file, std::int32_t number) { return findPoint(file, number).point; }

long wholeRecordCount(const CoordinateFile& file) { return wholeRecordsIn(record_io::fileLength(file)); }

long knownRecordCount(const CoordinateFile& file) { return wholeRecordsIn(file.watch.knownLength); }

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
  file_watch::noteWritten(file, lastPointOffset, bytes);
}

void verifyCoordinateFile(CoordinateFile& file) {
  if (file.descriptor >= 0) file_watch::look(file);
}

void closeCoordinateFile(CoordinateFile& file) {
  if (file.descriptor >= 0 && file.locked) files::unlockForWriting(file.descriptor);
  if (file.descriptor >= 0) record_io::closeDescriptor(file.descriptor);
  file.descriptor = -1;
  file.locked = false;
  file.watch = FileWatch{};
  file.scanIndex = ScanIndex{};
}

}  // namespace routegen
