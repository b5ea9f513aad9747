// Staking: the one walk along the baseline that makes every point of a run,
// from the stations and offsets asked for to the points handed out.
#pragma once

#include <cstddef>

#include "routegen/alignment/element.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/staking/offsets.hpp"

namespace routegen {

class PointOutput;

// Last stations beyond the end of any baseline: a walk to one of them runs to
// the end of the list. The point list walks to the first, the Roadline to the
// second, as each export has always done.
inline constexpr double pastTheBaseline = 9999999999.0;
inline constexpr double pastTheBaselineForRoadline = 99999999.0;

// How a walk visits the stations: all stations at an interval from first to
// last (the "A" command, and the exports' walks), or the one odd station
// given (the "O" command).
enum class TraversalMode { allStations, oddStation };

// The stations a walk visits: in mode allStations those from first to last
// at the interval (0: the key points of the baseline), in mode oddStation
// the one station first.
struct StationRange {
  TraversalMode mode = TraversalMode::allStations;
  double first = 0.0;
  double last = 0.0;
  double interval = 0.0;
};

// What a walk is asked for.
struct StakingRequest {
  StationRange stations;
  StakingOffsets offsets;
  // The point at the middle of every curve that runs the short way (the
  // Roadline's).
  bool midCurvePoints = false;
  // The profile entry from which the elevations are searched (the point
  // list's odd points start near the entry they work on).
  int profileSearchFrom = 1;
};

// The element a walk reached, from which the next walk may go on: a walk
// whose first station lies beyond the start of that element begins there
// instead of at the first element. The default begins at the first.
struct StakingPlace {
  std::size_t element = 0;
};

// Walks the alignment from the place given, makes a point at every station
// the request visits (at its horizontal offset, with the elevation its
// vertical offset gives on the road's profile) and hands it to the output.
// Returns the place reached. A walk that gets to the alignment's fault throws
// it as AlignmentError, after the points before it.
StakingPlace stakeAlong(const Alignment& alignment, const Road& road, const StakingRequest& request,
                        StakingPlace from, PointOutput& output);

// The same on the road's baseline, computed from the coordinate file with
// the start station given.
StakingPlace stake(Road& road, double startStation, const StakingRequest& request, StakingPlace from,
                   PointOutput& output);

}  // namespace routegen
