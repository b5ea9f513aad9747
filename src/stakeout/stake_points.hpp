// The points of a stake: for each offset the points ROUTEGEN's A command
// makes at the interval, with the key stations' points on request, merged in
// station order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stakeout/key_stations.hpp"
#include "stakeout/opened_job.hpp"
#include "stakeout/request.hpp"

namespace stakeout {

struct StakedPoint {
  double station = 0.0;
  std::size_t offsetIndex = 0;  // into the request's offsets
  std::string kind;             // "interval", "PC", "BVC", ...
  double northing = 0.0;
  double easting = 0.0;
  std::optional<double> elevation;  // none without a profile there, or without elevations
  std::string description;      // as ROUTEGEN makes it, in full
  std::int32_t number = 0;      // set when the points are numbered
};

// Points that would stake more than this are refused before any is made.
inline constexpr double mostPoints = 10000000;

// Walks the baseline once for each offset, as ROUTEGEN's A command does from
// the first station to the last at the interval, and with key stations also
// once for each key station in that range where the walk made no point, as
// its O command does. The points in station order; at one station, the
// offsets in the order given, each offset's points in the order made.
std::vector<StakedPoint> stakePoints(OpenedJob& job, const StakeRequest& request);

}  // namespace stakeout
