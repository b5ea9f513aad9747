// The baseline traversal: the one driver of everything that produces points.
#pragma once

#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/profile/run_parameters.hpp"

namespace routegen {

class PointOutput;

// Last stations beyond the end of any baseline: a walk to one of them runs to
// the end of the list. The point list walks to the first, the Roadline to the
// second, as each export has always done.
inline constexpr double pastTheBaseline = 9999999999.0;
inline constexpr double pastTheBaselineForRoadline = 99999999.0;

// The stations a traversal visits: in mode allStations those from first to
// last at the interval (0: the key points of the baseline), in mode
// oddStation the one station first.
struct StationRange {
  TraversalMode mode = TraversalMode::allStations;
  double first = 0.0;
  double last = 0.0;
  double interval = 0.0;
};

// Walks the baseline of the road from the start station on, makes a point at
// every station it visits (at the run's horizontal offset, with the elevation
// its vertical offset gives) and hands it to the output. The place reached is
// kept in the traversal state for the next call. A walk that runs to the end
// of the list leaves the element index on the closing 0 entry, or on entry
// 200 of a full list; it never moves beyond.
void traverseBaseline(Road& road, const RunParameters& run, TraversalState& place, const StationRange& stations,
                      PointOutput& output);

}  // namespace routegen
