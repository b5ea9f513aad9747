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
void readRecords(const OpenFile& file, std::int64_t from, std::int64_t to,
                 const std::function<void(std::int64_t k, const char* bytes)>& visit);

// Brings the index up to the file as it is now (length bytes long): built on
// first use, extended over records added since, rebuilt when the file has
// shrunk.
void synchronise(OpenFile& file, std::int64_t length);

// Offset of the first whole record holding the number, if any.
std::optional<std::int64_t> firstRecordOf(const OpenFile& file, std::int32_t number);

// Number stored in a whole indexed record about to be written over, if the
// offset lies on one.
std::optional<std::int32_t> indexedNumberAt(OpenFile& file, std::int64_t offset);

// Takes note of a record just written at offset with stored number `written`,
// over a record that held `previous` (none when the record is new). lengthBefore
// is the file's length before the write.
void noteWrite(OpenFile& file, std::int64_t offset, std::int64_t lengthBefore,
               std::optional<std::int32_t> previous, std::int32_t written);

}  // namespace routegen::scan_index
