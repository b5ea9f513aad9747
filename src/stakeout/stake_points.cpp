/*
 * Makes the points by running ROUTEGEN's own walk with a Collector as its output, so that they
 * land in one shared vector. Each offset adds its interval points and then the key stations those
 * missed. Only when all offsets are done are the kinds filled in and the points sorted, which sets
 * the order they are numbered in later.
 */
#include "stakeout/stake_points.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/staking/stake.hpp"
#include "routegen/staking/station_point.hpp"

namespace stakeout {
namespace {

// Collects the points of one offset's walks instead of storing them.
class Collector : public routegen::PointOutput {
 public:
  // Keeps a reference, so the vector must outlive the collector; successive walks append to it.
  Collector(std::vector<StakedPoint>& points, std::size_t offsetIndex) : points_(points), offsetIndex_(offsetIndex) {}
  void takePoint(routegen::StationPoint& point) override {
    StakedPoint p;
    p.station = point.station;
    p.offsetIndex = offsetIndex_;
    p.northing = point.northing;
    p.easting = point.easting;
    p.elevation = point.elevation;
    p.description.assign(point.description.view());
    points_.push_back(std::move(p));
  }
  // Only stations on the baseline are asked for.
  void stationOutOfRange(double) override {}

 private:
  std::vector<StakedPoint>& points_;
  std::size_t offsetIndex_;
};

struct Range {
  double first;
  double last;
};

// Without --to the end is a marker beyond the baseline, not a real station, so arithmetic on it
// needs clipping first.
Range rangeOf(const OpenedJob& job, const StakeRequest& request) {
  return {request.from.value_or(job.parameters().startStation), request.to.value_or(routegen::pastTheBaseline)};
}

// An estimate made before walking: stations 0 to 1000 at 0.5 give 2000 for each offset, 6000 for
// three. Element ends and key stations are not counted. Interval 0 returns early, as it would
// divide by zero.
void refuseTooMany(const OpenedJob& job, const StakeRequest& request, Range range) {
  if (request.every == 0) return;
  const double from = std::max(range.first, job.elements().front().startStation);
  const double to = std::min(range.last, job.elements().back().endStation);
  const double each = to > from ? (to - from) / request.every : 0;
  if (each * static_cast<double>(request.offsets.size()) > mostPoints) {
    throw cli::UsageError{"--every " + request.everyText + " would stake more than " +
                          text::compactText(mostPoints) + " points"};
  }
}

// One walk from the first element, as a fresh A or O command makes it; the
// job's alignment has no fault.
void walk(OpenedJob& job, const routegen::StakingOffsets& offsets, const routegen::StationRange& stations,
          routegen::PointOutput& output) {
  routegen::stakeAlong(job.alignment(), job.road(), {stations, offsets}, {}, output);
}

// The points of one offset: the walk at the interval, then an odd station's
// point at each key station in range that the walk left without one.
void stakeOffset(OpenedJob& job, const StakeRequest& request, std::size_t index, const KeyStations& keys,
                 Range range, std::vector<StakedPoint>& points) {
  const OffsetRequest& offset = request.offsets[index];
  const routegen::StakingOffsets offsets = job.offsetsAt(offset.horizontal, offset.vertical);
  Collector collector(points, index);
  // An index rather than an iterator, because push_back may move the vector's storage.
  const std::size_t begin = points.size();
  // A --to below the start station, given without --from, reverses the range; then neither the
  // walk nor the key stations make a point.
  if (range.last >= range.first) {
    walk(job, offsets, {routegen::TraversalMode::allStations, range.first, range.last, request.every}, collector);
  }
  if (!request.keyStations) return;
  std::set<double> made;
  // Only this offset's points count: one made at the same station for an earlier offset must not
  // stop this one.
  for (std::size_t i = begin; i < points.size(); ++i) made.insert(points[i].station);
  const double start = job.elements().front().startStation, end = job.elements().back().endStation;
  for (const auto& [station, name] : keys) {
    // Key stations off the baseline are dropped here, which lets the collector ignore
    // stationOutOfRange.
    if (station < range.first || station > range.last || station < start || station > end) continue;
    if (made.count(station) == 0) walk(job, offsets, {routegen::TraversalMode::oddStation, station, station, 0}, collector);
  }
}

}  // namespace

std::vector<StakedPoint> stakePoints(OpenedJob& job, const StakeRequest& request) {
  const Range range = rangeOf(job, request);
  refuseTooMany(job, request, range);
  const KeyStations keys = keyStationsOf(job.road(), job.elements());
  std::vector<StakedPoint> points;
  for (std::size_t i = 0; i < request.offsets.size(); ++i) stakeOffset(job, request, i, keys, range, points);
  for (StakedPoint& p : points) p.kind = kindAt(keys, p.station);
  // Offsets were appended one behind another, with key stations after each walk, so sorting is
  // needed to interleave them; being stable, it keeps an offset's points at one station in the
  // order made.
  std::stable_sort(points.begin(), points.end(), [](const StakedPoint& a, const StakedPoint& b) {
    return a.station < b.station || (a.station == b.station && a.offsetIndex < b.offsetIndex);
  });
  return points;
}

}  // namespace stakeout
