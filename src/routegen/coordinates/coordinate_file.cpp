#include "routegen/coordinates/coordinate_file.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "common/files/file_names.hpp"
#include "common/files/writer_lock.hpp"
#include "routegen/coordinates/coordinate_file_error.hpp"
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
int openAndLock(OpenFile& file, const std::string& name, FileAccess access, HeaderRead& refused) {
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

void closeFile(OpenFile& file) {
  if (file.descriptor >= 0 && file.locked) files::unlockForWriting(file.descriptor);
  if (file.descriptor >= 0) record_io::closeDescriptor(file.descriptor);
  file.descriptor = -1;
  file.locked = false;
  file.watch = FileWatch{};
  file.scanIndex = ScanIndex{};
}

PointRecord readRecordAt(const OpenFile& file, std::int64_t offset) {
  std::string bytes = record_io::readAt(file, offset, recordSize);
  if (static_cast<std::int64_t>(bytes.size()) < recordSize) return notFound();
  return decodeRecord(bytes.data());
}

// Magnitude of a point number; 64 bits so that -2147483648 has one.
std::int64_t magnitude(std::int32_t number) { return std::llabs(static_cast<std::int64_t>(number)); }

std::int64_t directOffset(const OpenFile& file, std::int64_t number) {
  return headerSize + recordSize * (number - file.firstPointNumber);
}

std::int64_t recordAt(std::int64_t offset) { return (offset - headerSize) / recordSize; }

std::int64_t knownRecordsOf(const OpenFile& file) { return wholeRecordsIn(file.watch.knownLength); }

// The file's length now. A file shorter than this run knows it was cut by
// another program: that is a failure rather than points left unfound.
std::int64_t watchedLength(OpenFile& file) {
  const std::int64_t length = record_io::fileLength(file);
  if (length < file.watch.knownLength) file_watch::look(file);
  return length;
}

FoundPoint readDirect(OpenFile& file, std::int64_t number) {
  std::int64_t offset = directOffset(file, number);
  if (offset < headerSize || offset + recordSize > watchedLength(file)) return {};
  PointRecord point = readRecordAt(file, offset);
  if (point.number == emptyRecordNumber) return {};
  return {point, recordAt(offset)};
}

// Finds the first whole record in file order that holds the number, as a scan
// of the number fields from the first record would.
FoundPoint readScanned(OpenFile& file, std::int64_t number) {
  if (number == 0 || number > INT32_MAX) return {};
  scan_index::synchronise(file, watchedLength(file));
  auto offset = scan_index::firstRecordOf(file, static_cast<std::int32_t>(number));
  if (!offset) return {};
  return {readRecordAt(file, *offset), recordAt(*offset)};
}

// The record boundary where the file ends as this run knows it: a record cut
// short at the end (what a kill during a write across a page boundary leaves)
// is written over from there.
std::int64_t knownEnd(const OpenFile& file) { return recordOffset(knownRecordsOf(file)); }

void cutBack(OpenFile& file, std::int64_t length) {
  // The write's own reason is the one reported; this is a last effort.
  if (record_io::cutBack(file, length) == 0) file_watch::noteCutBack(file, length);
}

// One record's bytes at offset. An append that fails or comes back short is
// cut back to the record boundary where it began, so that the file holds only
// whole records, before the failure goes up.
void placeRecord(OpenFile& file, std::int64_t offset, std::string_view bytes) {
  const int error = record_io::writeAll(file, offset, bytes);
  if (error != 0) {
    if (offset + recordSize > file.watch.knownLength) cutBack(file, offset);
    throw cannotWrite(file.name, error);
  }
  file_watch::noteWritten(file, offset, bytes);
}

// No record is written beyond the end of the file: one further on is reached
// by empty records from the end up to it, so that no hole is left to read as
// zero records. The file is looked at first, as it may have grown meanwhile.
void reachRecord(OpenFile& file, std::int64_t offset) {
  if (offset <= knownEnd(file)) return;
  file_watch::look(file);
  const std::string empty = emptyRecordBytes();
  for (std::int64_t at = knownEnd(file); at < offset; at += recordSize) {
    file_watch::beforeWrite(file);
    placeRecord(file, at, empty);
  }
}

void writeDirect(OpenFile& file, std::string_view bytes, std::int64_t offset) {
  // A point before the first one would land in the header.
  if (offset < headerSize) throw cannotWrite(file.name, EINVAL);
  file_watch::beforeWrite(file);
  reachRecord(file, offset);
  placeRecord(file, offset, bytes);
}

// At the offset, or (nothing) appended after the last whole record, so that
// a truncated tail is written over. The length is asked for at every write
// here anyway: a file that is not as this run knows it is looked at at once.
void writeScanned(OpenFile& file, std::string_view bytes, std::int32_t storedNumber,
                  std::optional<std::int64_t> at) {
  file_watch::beforeWrite(file);
  std::int64_t length = watchedLength(file);
  if (length > file.watch.knownLength) file_watch::look(file);  // grown by another program: taken in
  std::int64_t offset = at ? *at : recordOffset(wholeRecordsIn(length));
  reachRecord(file, offset);
  auto previous = scan_index::indexedNumberAt(file, offset);
  placeRecord(file, offset, bytes);
  scan_index::noteWrite(file, offset, length, previous, storedNumber);
}

// The number a record is stored under: a point at 0, 0 is an empty record.
std::int32_t storedNumberOf(const PointFields& point) {
  bool empty = point.northing == 0.0 && point.easting == 0.0;
  return empty ? emptyRecordNumber : point.number;
}

// The record for the point: at the offset, or (nothing) where it belongs.
void writeAt(OpenFile& file, const PointFields& point, std::optional<std::int64_t> offset) {
  const std::int32_t storedNumber = storedNumberOf(point);
  const RecordBytes record = recordBuffer(point, storedNumber);
  const std::string_view bytes(record.data(), record.size());
  if (file.scanMode) {
    writeScanned(file, bytes, storedNumber, offset);
  } else {
    writeDirect(file, bytes, offset ? *offset : directOffset(file, point.number));
  }
}

}  // namespace

CoordinateFile::CoordinateFile(CoordinateFile&& other) noexcept : file_(std::move(other.file_)) {
  other.file_.descriptor = -1;
  other.file_.locked = false;
}

CoordinateFile& CoordinateFile::operator=(CoordinateFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::move(other.file_);
    other.file_.descriptor = -1;
    other.file_.locked = false;
  }
  return *this;
}

HeaderRead CoordinateFile::open(const std::string& name, FileAccess access) {
  close();
  file_ = OpenFile{};
  file_.name = name;
  HeaderRead refused = HeaderRead::ok;
  const int descriptor = openAndLock(file_, name, access, refused);
  if (descriptor < 0) return refused;
  file_.descriptor = descriptor;
  if (record_io::fileLength(file_) < headerSize) {
    close();
    return HeaderRead::tooShort;
  }
  std::string first = record_io::readAt(file_, firstPointOffset, 4);
  std::string last = record_io::readAt(file_, lastPointOffset, 4);
  if (first.size() < 4 || last.size() < 4) {
    close();
    return HeaderRead::tooShort;
  }
  std::int32_t firstNumber = record_io::int32At(first.data());
  file_.scanMode = firstNumber == scanModeMark;
  file_.firstPointNumber = file_.scanMode ? 1 : firstNumber;
  file_.lastPointNumber = record_io::int32At(last.data());
  file_watch::start(file_);
  return HeaderRead::ok;
}

void CoordinateFile::goOnAfterACutOffWrite() {
  if (file_.scanMode) return;
  const std::int64_t lastRecorded = std::int64_t{file_.firstPointNumber} + knownRecordCount() - 1;
  if (file_.lastPointNumber == lastRecorded + 1) file_.lastPointNumber = static_cast<std::int32_t>(lastRecorded);
}

std::string CoordinateFile::cannotOpenReason(FileAccess access) const {
  const char* purpose = access == FileAccess::readOnly ? "reading" : "reading and writing";
  return std::string("cannot be opened for ") + purpose + ": " + std::strerror(file_.openError);
}

void CoordinateFile::close() { closeFile(file_); }

FoundPoint CoordinateFile::findPoint(std::int32_t number) {
  std::int64_t n = magnitude(number);
  return file_.scanMode ? readScanned(file_, n) : readDirect(file_, n);
}

PointRecord CoordinateFile::readPoint(std::int32_t number) { return findPoint(number).point; }

std::int64_t CoordinateFile::length() const { return record_io::fileLength(file_); }

std::int64_t CoordinateFile::wholeRecordCount() const { return wholeRecordsIn(length()); }

std::int64_t CoordinateFile::knownRecordCount() const { return knownRecordsOf(file_); }

PointRecord CoordinateFile::readRecord(std::int64_t k) const {
  if (k < 0) return notFound();
  return readRecordAt(file_, recordOffset(k));
}

void CoordinateFile::forEachRecord(const std::function<void(std::int64_t k, const PointRecord&)>& visit) const {
  scan_index::readRecords(file_, 0, wholeRecordCount(),
                          [&](std::int64_t k, const char* bytes) { visit(k, decodeRecord(bytes)); });
}

std::int64_t CoordinateFile::readRecordBytes(std::int64_t first, char* into, std::int64_t count) const {
  const std::int64_t records = std::min(count, wholeRecordCount() - first);
  if (first < 0 || records <= 0) return 0;
  return record_io::readInto(file_, recordOffset(first), into, records * recordSize) / recordSize;
}

void CoordinateFile::writePoint(const PointFields& point) { writeAt(file_, point, std::nullopt); }

void CoordinateFile::writeRecord(std::int64_t k, const PointFields& point) {
  // A record before the first one would land in the header.
  if (k < 0) throw cannotWrite(file_.name, EINVAL);
  writeAt(file_, point, recordOffset(k));
}

void CoordinateFile::appendNext(const PointFields& point) {
  storeLastPointNumber(point.number);
  const RecordBytes record = recordBuffer(point, storedNumberOf(point));
  writeDirect(file_, std::string_view(record.data(), record.size()), file_.watch.knownLength);
}

void CoordinateFile::storeLastPointNumber(std::int32_t number) {
  file_.lastPointNumber = number;
  char field[4];
  record_io::putInt32(field, number);
  const std::string_view bytes(field, sizeof field);
  record_io::writeAt(file_, lastPointOffset, bytes);
  file_watch::noteWritten(file_, lastPointOffset, bytes);
}

void CoordinateFile::verify() {
  if (file_.descriptor >= 0) file_watch::look(file_);
}

}  // namespace routegen
