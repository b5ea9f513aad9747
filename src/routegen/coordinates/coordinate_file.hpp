// The TDS coordinate file (".cr5"): a 38-byte header and 45-byte point records.
//
// Header: bytes 0-29 are carried through untouched; offset 30 holds the last
// point number, offset 34 the first point number (-1 marks scan mode, records
// in no particular order). Record k lies at 38 + 45 k: number (int32),
// northing, easting, elevation (doubles), description (17 bytes). All values
// little-endian. Every record is written with one pwrite at its offset.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace routegen {

// The elevation of a point or station that has none.
inline constexpr double noElevation = -9999.0;

inline constexpr long headerSize = 38;
inline constexpr long recordSize = 45;

struct PointRecord {
  std::int32_t number = -1;  // -1: not found, or an empty record
  double northing = 0.0;
  double easting = 0.0;
  double elevation = noElevation;
  std::string description;  // up to 16 characters as stored
};

// Where each point number is first met in a scan-mode file, so that a lookup
// need not read the number fields record by record from the start. Built on
// the first scan-mode read, kept right by writePoint, and extended or rebuilt
// when the file's length no longer matches: its answers are always those of
// the plain scan (the first record in file order).
struct ScanIndex {
  bool built = false;
  long fileLength = 0;     // length of the file when the index last matched it
  long wholeRecords = 0;   // records indexed, all whole records of that length
  std::unordered_map<std::int32_t, long> firstOffset;  // number -> record offset
};

struct CoordinateFile {
  int descriptor = -1;
  std::string name;
  bool scanMode = false;
  std::int32_t firstPointNumber = 1;  // 1 in scan mode
  std::int32_t lastPointNumber = 0;
  long lastFoundPosition = headerSize;  // record found by the last scan-mode read
  bool overwriteMode = false;           // consumed by the next scan-mode write
  bool cutRecordChecked = false;        // a record cut short at the end was looked for
  ScanIndex scanIndex;
};

enum class HeaderRead { ok, tooShort, cannotOpen };

// Opens the file for reading and writing and reads its header: the first point
// number at 34 (-1: scan mode, first point number 1), then the last point
// number at 30. A file shorter than the header gives tooShort and one that
// cannot be opened cannotOpen; either way nothing is left open.
HeaderRead readCoordinateHeader(CoordinateFile& file, const std::string& name);

// Looks a point up by the magnitude of the number; the not-found result has
// number -1, northing and easting 0 and no elevation. Only whole records are
// ever found: a truncated last record is not a point. A failed read ends the
// program (console::Stop "Cannot read ...").
PointRecord readPoint(CoordinateFile& file, std::int32_t number);

// Writes one record: at its own position in direct mode, over the last found
// record in scan mode with overwrite mode set, else appended. A point whose
// northing and easting are both 0 is stored as an empty record (number -1).
// In scan mode an appended record starts at the first record boundary that
// holds no whole record, so a truncated last record is written over. One
// pwrite of 45 bytes; a failed or short write, or a direct-mode position before
// the first record, ends the program (console::fileFailure "Cannot write").
void writePoint(CoordinateFile& file, const PointRecord& point);

// Writes the in-memory last point number at offset 30 (one pwrite of 4 bytes;
// a failure ends the program as for writePoint).
void storeLastPointNumber(CoordinateFile& file);

void closeCoordinateFile(CoordinateFile& file);

}  // namespace routegen
