// Choosing the number of the next new point, and the question that sets it.
#pragma once

#include <cstdint>
#include <span>

namespace console { class Console; }

namespace routegen {

class CoordinateFile;
struct PointRecord;

// "Enter first new point number >": may change the next point number. Asked
// at start-up, from the PARAMETERS MENU and when a number beyond the end of
// the file is refused.
void askNextPointNumber(console::Console& screen, const CoordinateFile& file, std::int32_t& next);

// Where an allocated point is written: over the occupied record the user chose
// to overwrite, or (-1) as a new point, at its own place or appended.
struct PointSlot {
  std::int64_t occupiedRecord = -1;
};

// Makes the next point number one that may be used: a free slot, the number
// after the last one, or a number further on that the user accepts. Raises
// and stores the header's last point number (filling gaps with empty records
// in direct mode) before the caller writes the point into the slot returned.
// The baseline's entries (up to the first 0, signs aside) are never offered
// for overwriting.
PointSlot allocatePointNumber(console::Console& screen, CoordinateFile& file, std::int32_t& next,
                              std::span<const std::int32_t> baseline);

// Writes the point into the slot the allocation gave.
void writeIntoSlot(CoordinateFile& file, const PointSlot& slot, const PointRecord& point);

}  // namespace routegen
