// The baseline of the road: its list of point numbers.
//
// Axes and units, once for the whole alignment code: azimuths are radians
// clockwise from north, in [0, 2 pi); northing grows north, easting grows
// east; stations and offsets are in the coordinate file's unit; a positive
// offset lies to the right of the direction of travel.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace routegen {

inline constexpr int baselineCapacity = 200;

// Signed point numbers from index 1 upward, ended by the first 0. A negative
// entry after an ordinary one is a radius point; a negative entry after a
// radius point is the PT of a curve that runs the long way.
struct BaselineList {
  std::array<std::int32_t, baselineCapacity + 1> entry{};
  std::array<std::int16_t, baselineCapacity + 1> curveFlag{};  // 1 at a radius point

  // Entry i, or 0 (the end of the list) for any index past the last slot, so
  // that a full list of 200 entries still ends.
  std::int32_t at(int i) const { return i >= 1 && i <= baselineCapacity ? entry[i] : 0; }
  std::int16_t flagAt(int i) const { return i >= 1 && i <= baselineCapacity ? curveFlag[i] : 0; }
  // The entries from index 1 on, the closing 0 and the unused slots after it included.
  std::span<const std::int32_t> entries() const { return std::span(entry).subspan(1); }
};

}  // namespace routegen
