// The scan-mode index: the offset of the first record of each point number in
// file order, so that a lookup answers as a scan from the first record would
// without reading every number field again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen::scan_index {

// Records from..to-1, read in blocks of about 180 KB; visit gets each whole
// record's index and its 45 bytes.
void readRecords(const CoordinateFile& file, long from, long to,
                 const std::function<void(long k, const char* bytes)>& visit);

// Brings the index up to the file as it is now (length bytes long): built on
// first use, extended over records added since, rebuilt when the file has
// shrunk.
void synchronise(CoordinateFile& file, long length);

// Offset of the first whole record holding the number, if any.
std::optional<long> firstRecordOf(const CoordinateFile& file, std::int32_t number);

// Number stored in a whole indexed record about to be written over, if the
// offset lies on one.
std::optional<std::int32_t> indexedNumberAt(CoordinateFile& file, long offset);

// Takes note of a record just written at offset with stored number `written`,
// over a record that held `previous` (none when the record is new). lengthBefore
// is the file's length before the write.
void noteWrite(CoordinateFile& file, long offset, long lengthBefore,
               std::optional<std::int32_t> previous, std::int32_t written);

}  // namespace routegen::scan_index
