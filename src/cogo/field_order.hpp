// The two orders of the fields of a point line in a CSV file: PNEZD (point
// number, northing, easting, elevation, description), the usual one, and
// PENZD with easting before northing.
#pragma once

#include <array>
#include <string_view>

namespace cogo {

enum class FieldOrder { pnezd, penzd };

inline constexpr std::array<std::string_view, 2> fieldOrderWords{"pnezd", "penzd"};

inline FieldOrder fieldOrderOf(std::string_view word) {
  return word == "penzd" ? FieldOrder::penzd : FieldOrder::pnezd;
}

}  // namespace cogo
