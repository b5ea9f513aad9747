// The run parameters: where new points go, where the baseline's stations
// begin and the offsets of the points.
#pragma once

#include <cstdint>
#include <string>

#include "routegen/staking/offsets.hpp"

namespace routegen {

struct RunParameters {
  std::int32_t nextPointNumber = 1;       // P: number the next created point receives
  std::string startStationText = "0";     // S as last typed
  double startStation = 0.0;              // station of the first baseline point
  std::string horizontalOffsetText = "0"; // H as typed, shown as its default
  std::string verticalOffsetText = "0";   // V, blanks removed, upper case, or "No elevations"
  StakingOffsets offsets;                 // H and V as read from their texts
};

}  // namespace routegen
