// The TDS coordinate file (".cr5"): a 38-byte header and 45-byte point records.
//
// Header: bytes 0-29 are carried through untouched; offset 30 holds the last
// point number, offset 34 the first point number (-1 marks scan mode, records
// in no particular order). Record k lies at 38 + 45 k: number (int32),
// northing, easting, elevation (doubles), description (17 bytes). All values
// little-endian. Every record is written with one pwrite at its offset.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace routegen {

// The elevation of a point or station that has none.
inline constexpr double noElevation = -9999.0;

// The layout of the file, in bytes.
inline constexpr std::int64_t headerSize = 38;
inline constexpr std::int64_t recordSize = 45;
inline constexpr std::int64_t lastPointOffset = 30;   // header: the last point number
inline constexpr std::int64_t firstPointOffset = 34;  // header: the first point number
inline constexpr std::int32_t scanModeMark = -1;  // first point number of a scan-mode file
// The fields of a record, from its start.
inline constexpr std::int64_t numberField = 0;
inline constexpr std::int64_t northingField = 4;
inline constexpr std::int64_t eastingField = 12;
inline constexpr std::int64_t elevationField = 20;
inline constexpr std::int64_t descriptionField = 28;
inline constexpr std::int64_t descriptionSize = 17;   // up to 16 characters and a zero byte
inline constexpr std::int32_t emptyRecordNumber = -1;

// Offsets, lengths and counts of records have 64 bits on every system: a
// direct-mode file of point numbers up to 2147483647 reaches 96 GiB.
// Offset of record k, counted from 0.
inline constexpr std::int64_t recordOffset(std::int64_t k) { return headerSize + recordSize * k; }
// The whole records of a file of that length: a record cut short is none.
inline constexpr std::int64_t wholeRecordsIn(std::int64_t length) {
  return length < headerSize ? 0 : (length - headerSize) / recordSize;
}

struct PointRecord {
  std::int32_t number = -1;  // -1: not found, or an empty record
  double northing = 0.0;
  double easting = 0.0;
  double elevation = noElevation;
  std::string description;  // up to 16 characters as stored
};

// A point's fields as a write takes them, the description borrowed from
// whoever holds it, so that a run staking many points writes each without a
// string of its own.
struct PointFields {
  std::int32_t number = -1;
  double northing = 0.0;
  double easting = 0.0;
  double elevation = noElevation;
  std::string_view description;
};

inline PointFields fieldsOf(const PointRecord& point) {
  return {point.number, point.northing, point.easting, point.elevation, point.description};
}

// Where each point number is first met in a scan-mode file, so that a lookup
// need not read the number fields record by record from the start. Built on
// the first scan-mode read, kept right by the writes, and extended or rebuilt
// when the file's length no longer matches: its answers are always those of
// the plain scan (the first record in file order).
struct ScanIndex {
  bool built = false;
  std::int64_t fileLength = 0;    // length of the file when the index last matched it
  std::int64_t wholeRecords = 0;  // records indexed, all whole records of that length
  std::unordered_map<std::int32_t, std::int64_t> firstOffset;  // number -> record offset
};

// What this run knows the file holds, so that another program removing the
// file or cutting it short is noticed: its length as opened and as this run's
// writes have grown it, and from the last look the length then and the bytes
// just before its last record boundary (up to one record).
// The look runs on a timer in the middle of a long A run, so it allocates
// nothing: the remembered bytes (a record, or the header) have a fixed place.
// The steps of a look, in order; another program's cut may land between any
// two of them.
enum class LookStep { statusRead, bytesCompared, recordsChecked, bytesRemembered };

struct FileWatch {
  static constexpr std::int64_t defaultLookInterval = 1'000'000'000;  // ns: once a second
  std::int64_t knownLength = 0;
  std::int64_t lookedLength = 0;
  std::int64_t rememberedOffset = 0;
  std::int64_t rememberedSize = 0;
  std::array<char, recordSize> remembered{};
  std::int64_t nextLook = 0;  // monotonic clock, ns: the first write from then on looks again
  std::int64_t lookInterval = defaultLookInterval;  // a test may shorten it once the file is open
  int writesBeforeClock = 0;  // writes to go before the clock is read again
  bool named = false;  // it had a name when opened (an anonymous file is never removed)
  // Called after each step of a look: a test cuts the file there, as another
  // program's cut may land at that moment. Empty in the programs.
  std::function<void(LookStep)> afterStep;
};

// The open file as the coordinate file's own code sees it (the positioned
// reads and writes, the watch, the scan index); no program touches it.
struct OpenFile {
  int descriptor = -1;
  std::string name;
  bool locked = false;  // this run holds the writers' lock (FileAccess::soleWriter)
  bool scanMode = false;
  std::int32_t firstPointNumber = 1;  // 1 in scan mode
  std::int32_t lastPointNumber = 0;
  int openError = 0;  // the system's reason when the file could not be opened
  FileWatch watch;
  ScanIndex scanIndex;
};

// A point looked up, and the record that holds it (counted from 0; -1 when
// the point was not found).
struct FoundPoint {
  PointRecord point;
  std::int64_t record = -1;
};

enum class HeaderRead { ok, tooShort, cannotOpen, inUse };

// ROUTEGEN opens the file as its one writer: for reading and writing, with
// the writers' lock (common/files/writer_lock.hpp) held from the opening to
// the closing. An import opens it for reading and writing under the lock it
// took at its start; a program that only reads it (a listing, an export, a
// drawing) opens it for reading, so that a job on a read-only disk or share
// can still be read.
enum class FileAccess { soleWriter, readAndWrite, readOnly };

// The coordinate file of a run: it holds the descriptor (and the writers'
// lock) from open() until close() or its end, and keeps the header's point
// numbers as this run knows them.
//
// A failed read or write throws files::FileError on the file's name, with the
// action "Cannot read" or "Cannot write" and the system's reason; another
// program removing the file or cutting it short throws CoordinateFileChanged
// (coordinate_file_error.hpp).
class CoordinateFile {
 public:
  CoordinateFile() = default;
  ~CoordinateFile() { close(); }
  CoordinateFile(const CoordinateFile&) = delete;
  CoordinateFile& operator=(const CoordinateFile&) = delete;
  CoordinateFile(CoordinateFile&& other) noexcept;
  CoordinateFile& operator=(CoordinateFile&& other) noexcept;

  // Opens the file (closing the one held before) and reads its header: the
  // first point number at 34 (-1: scan mode, first point number 1), then the
  // last point number at 30. A file shorter than the header gives tooShort,
  // one that cannot be opened cannotOpen, with the system's reason kept for
  // cannotOpenReason, and for the sole writer one whose lock another program
  // holds inUse; in each case nothing is left open. The sole writer's lock is
  // taken before the header is read.
  HeaderRead open(const std::string& name, FileAccess access = FileAccess::readAndWrite);

  // Why open gave cannotOpen: "cannot be opened for reading and writing: "
  // (or "... for reading: ") and the system's reason.
  std::string cannotOpenReason(FileAccess access) const;
  // That reason as an errno value.
  int openError() const { return file_.openError; }

  // Gives the writers' lock back and closes the descriptor; nothing when the
  // file is not open.
  void close();
  bool isOpen() const { return file_.descriptor >= 0; }

  // The name it was opened by, as asked for (the file found may be its
  // stand-in differing only in letter case).
  const std::string& name() const { return file_.name; }
  bool scanMode() const { return file_.scanMode; }
  std::int32_t firstPointNumber() const { return file_.firstPointNumber; }
  // The header's last point number as this run knows it.
  std::int32_t lastPointNumber() const { return file_.lastPointNumber; }

  // The last point number a writer goes on from, at its opening: the header's,
  // except where a write was cut off between raising the header and writing
  // the record of its point (a kill, a full disk, a file-size limit), which
  // leaves a direct-mode header exactly one beyond the last whole record. The
  // writer then goes on from that record, so that the next point takes the
  // number whose record never came (the header already holds it) and no empty
  // record is left for it. A header further beyond the records is taken as it
  // stands, and so is every scan-mode header. Nothing is written.
  void goOnAfterACutOffWrite();

  // Sets the header's last point number and writes it at offset 30 (one
  // pwrite of 4 bytes).
  void storeLastPointNumber(std::int32_t number);

  // Looks a point up by the magnitude of the number; the not-found result has
  // number -1, northing and easting 0 and no elevation. Only whole records are
  // ever found: a truncated last record is not a point.
  PointRecord readPoint(std::int32_t number);

  // readPoint, together with the record where the point was found.
  FoundPoint findPoint(std::int32_t number);

  // The file's length in bytes, as the system gives it now.
  std::int64_t length() const;

  // The number of whole records: a record cut short at the end of the file
  // is not one.
  std::int64_t wholeRecordCount() const;

  // The whole records as this run knows the file (its length as opened, grown
  // by this run's writes), without asking the system.
  std::int64_t knownRecordCount() const;

  // Record k as stored (the not-found result for an empty record, or for k
  // outside the whole records).
  PointRecord readRecord(std::int64_t k) const;

  // Every whole record in file order, with its index; read in blocks.
  void forEachRecord(const std::function<void(std::int64_t k, const PointRecord&)>& visit) const;

  // Up to `count` whole records from record `first` on, their stored bytes
  // (recordSize each) into the buffer, for a reader that takes a block at a
  // time: the number of whole records read (0 at the end of the file).
  std::int64_t readRecordBytes(std::int64_t first, char* into, std::int64_t count) const;

  // Writes one record for a new point: at its own position in direct mode,
  // appended in scan mode. A point whose northing and easting are both 0 is
  // stored as an empty record (number -1). No record is ever written beyond
  // the end of the file: one further on is reached by empty records written
  // from the end up to it, and a record cut short at the end is written over
  // by the first record written there. One pwrite of 45 bytes per record; a
  // failed or short write, or a direct-mode position before the first record,
  // is a "Cannot write" FileError, an append that failed cut back first to
  // the record boundary where it began, so that the file holds only whole
  // records. Once a second at most, a write first looks whether another
  // program has removed or cut the file (see verify).
  void writePoint(const PointFields& point);
  void writePoint(const PointRecord& point) { writePoint(fieldsOf(point)); }

  // Whether a new point under the number is the next one of a direct-mode
  // file: the number after the last point number, its record's place right
  // where the file ends as this run knows it. Such a point needs no question,
  // no gap filled and no empty record: every point of a long A run after its
  // first is one.
  bool appendsNext(std::int32_t number) const {
    return !file_.scanMode && number == std::int64_t{file_.lastPointNumber} + 1 &&
           recordOffset(std::int64_t{number} - file_.firstPointNumber) == file_.watch.knownLength;
  }

  // For a point of which appendsNext is true: raises the header's last point
  // number to its number and writes its record, what allocatePointNumber and
  // writePoint do for it, in one step.
  void appendNext(const PointFields& point);

  // Writes the point over record k (counted from 0), as the taking over of an
  // occupied point does; otherwise as writePoint.
  void writeRecord(std::int64_t k, const PointFields& point);
  void writeRecord(std::int64_t k, const PointRecord& point) { writeRecord(k, fieldsOf(point)); }

  // Looks whether another program has removed the file (its link count is 0)
  // or cut it short (it is shorter than this run knows it, or what this run
  // knows it held has turned into a hole) since the last look, and throws
  // CoordinateFileChanged if so. Nothing when the file is not open.
  void verify();

  // For tests: how often a write looks (FileWatch::defaultLookInterval in the
  // programs), the next write looking whatever the interval, and a call after
  // each step of a look.
  void setLookInterval(std::int64_t nanoseconds) { file_.watch.lookInterval = nanoseconds; }
  void lookAtNextWrite() {
    file_.watch.nextLook = 0;
    file_.watch.writesBeforeClock = 0;
  }
  void afterEachLookStep(std::function<void(LookStep)> call) { file_.watch.afterStep = std::move(call); }

 private:
  OpenFile file_;
};

}  // namespace routegen
