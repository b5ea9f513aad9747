// Noticing another program removing the coordinate file or cutting it short
// while this run has it open. Used by the coordinate file only.
//
// The look: the link count must not be 0, the length not below what this run
// knows the file holds, and what it knew must still be there. A file cut
// short and then written on by this run beyond the cut is as long as before;
// the cut shows as a hole, which reads as zeros: in the bytes remembered at
// the last look, or at the end of a record this run wrote since, where no
// record as this program writes it has three zero bytes. A cut that lands
// during the look itself, between its steps, makes one of its reads come back
// short: that is a cut too, noticed there, or else the bytes it remembers are
// gone by the next look.
#pragma once

#include <string>
#include <string_view>

#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen::file_watch {

// At the opening: the file's length, the bytes before its end remembered.
void start(OpenFile& file);

// The look (see above); throws CoordinateFileChanged when the file was
// removed or cut.
// A file grown by another program is taken as it is now.
void look(OpenFile& file);

// Before a write: the look, when a second has passed since the last one.
// Costs one read of a coarse clock at every 16th write otherwise.
void beforeWrite(OpenFile& file);

// After a write of the bytes at offset: the known length grows past it, and
// remembered bytes written over are remembered as written.
void noteWritten(OpenFile& file, std::int64_t offset, std::string_view bytes);

// After the file was cut back to length by this run.
void noteCutBack(OpenFile& file, std::int64_t length);

}  // namespace routegen::file_watch
