// The run parameters: where new points go and what elevation they get.
#pragma once

#include <cstdint>
#include <string>

namespace routegen {

struct RunParameters {
  std::int32_t nextPointNumber = 1;       // P: number the next created point receives
  std::string startStationText = "0";     // S as last typed
  double startStation = 0.0;              // station of the first baseline point
  std::string horizontalOffsetText = "0"; // H as typed, shown as its default
  double horizontalOffset = 0.0;          // negative to the left, positive to the right
  std::string verticalOffsetText = "0";   // V, blanks removed, upper case, or "No elevations"
  // Derived from the vertical offset text, never typed directly:
  double crossSlope = 0.0;                // a fraction (2% is 0.02)
  bool superelevationSlope = false;       // cross slope from the superelevation table
  double slopeDistance = 0.0;             // horizontal distance the cross slope acts over
  double verticalConstant = 0.0;          // constant part of the vertical offset
};

inline constexpr const char* noElevations = "No elevations";

}  // namespace routegen
