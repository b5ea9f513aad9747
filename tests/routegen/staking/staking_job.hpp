// A small job for the staking tests: the baseline of the alignment tests, the
// run parameters, the place the last walk reached, and a recording output
// that keeps every point a walk makes instead of storing it (or the storing
// output the A and O commands use).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "routegen/alignment/alignment_job.hpp"
#include "routegen/staking/point_store.hpp"
#include "routegen/staking/run_parameters.hpp"
#include "routegen/staking/stake.hpp"
#include "routegen/staking/station_point.hpp"
#include "support/fake_console.hpp"
#include "support/point_number_answers.hpp"

namespace staking_testing {

using alignment_testing::at;
using alignment_testing::expectFault;
using testing_support::FixturePoint;

// A point as the walk handed it over, with the element it was made on.
struct MadePoint {
  routegen::StationPoint point;
  bool curveMode = false;
  int element = 0;      // the list index of the element's end (a curve's PT)
  bool midCurve = false;
  int curveSide = 0;
  double meanRadius = 0.0;
};

class RecordingOutput : public routegen::PointOutput {
 public:
  void takePoint(routegen::StationPoint& point) override {
    const routegen::BaselineElement& e = *point.element;
    made.push_back({point, e.isCurve(), e.endIndex, point.midCurve, e.curve.side, e.meanRadius()});
  }
  void stationOutOfRange(double station) override { outOfRange.push_back(station); }
  void offsetPastRadiusPoint(const routegen::BaselineElement& curve, double) override {
    curvesPastRadiusPoint.push_back(curve.radiusEntry);
  }

  std::vector<MadePoint> made;
  std::vector<double> outOfRange;                   // the odd stations told out of range
  std::vector<std::int32_t> curvesPastRadiusPoint;  // the radius point entries, as told
};

// The stored points' lines on the console; the rest recorded.
class LineReport : public routegen::StakingReport {
 public:
  explicit LineReport(console::Console& screen) : screen_(screen) {}
  void pointStored(std::string_view line) override { screen_.showLine(line); }
  void stationOutOfRange(double station) override { outOfRange.push_back(station); }
  void offsetPastRadiusPoint(const routegen::BaselineElement&, double) override {}
  std::vector<double> outOfRange;

 private:
  console::Console& screen_;
};

class Job : public alignment_testing::BaselineJob {
 public:
  Job(const std::vector<FixturePoint>& points, const std::vector<std::int32_t>& entries,
      double startStation = 0.0, std::string keys = "")
      : BaselineJob(points, entries),
        console(std::move(keys)),
        report(console),
        storing(pointNumbers, report, road.coordinates, road.baseline, parameters.nextPointNumber) {
    std::int32_t highest = 1;
    for (const auto& p : points) highest = std::max(highest, p.number);
    parameters.startStation = startStation;
    parameters.nextPointNumber = highest + 1;
  }

  // A walk in mode 'a' (all stations) or 'o' (one odd station) at the run's
  // offsets, going on from the place the last one reached; its points
  // recorded, or stored as the A and O commands store them.
  void run(char mode, double first, double last, double interval) {
    const auto m = mode == 'a' ? routegen::TraversalMode::allStations : routegen::TraversalMode::oddStation;
    routegen::PointOutput& to = storeNormally ? static_cast<routegen::PointOutput&>(storing) : output;
    routegen::StakingRequest request{{m, first, last, interval}, parameters.offsets, midCurvePoints};
    place = routegen::stake(road, parameters.startStation, request, place, to);
  }
  void odd(double station) { run('o', station, station, 0.0); }

  std::vector<double> stations() const {
    std::vector<double> result;
    for (const auto& m : output.made) result.push_back(m.point.station);
    return result;
  }

  testing_support::FakeConsole console;
  testing_support::ScriptedPointNumbers pointNumbers;  // none is asked unless a test scripts it
  routegen::RunParameters parameters;
  routegen::StakingPlace place;
  RecordingOutput output;
  LineReport report;
  routegen::StoringOutput storing;
  bool storeNormally = false;
  bool midCurvePoints = false;  // as the Roadline export wants them
};

// Independent checks of where a point lies.
inline double distanceFrom(const routegen::StationPoint& p, double northing, double easting) {
  return std::hypot(p.northing - northing, p.easting - easting);
}

// Distance along, and offset to the right of, the line from (n1, e1) towards (n2, e2).
struct LinePlace {
  double along;
  double right;
};
inline LinePlace placeOnLine(const routegen::StationPoint& p, double n1, double e1, double n2, double e2) {
  double length = std::hypot(n2 - n1, e2 - e1);
  double un = (n2 - n1) / length, ue = (e2 - e1) / length;
  double dn = p.northing - n1, de = p.easting - e1;
  // Right of a direction (un, ue) in north/east axes is (-ue, un).
  return {dn * un + de * ue, -dn * ue + de * un};
}

// Angle in radians turned clockwise about (n, e) from the PC to the point.
inline double clockwiseTurn(const routegen::StationPoint& p, double n, double e, double pcN, double pcE) {
  double from = std::atan2(pcE - e, pcN - n);
  double to = std::atan2(p.easting - e, p.northing - n);
  double turn = to - from;
  while (turn < 0) turn += 2 * M_PI;
  while (turn >= 2 * M_PI) turn -= 2 * M_PI;
  return turn;
}

}  // namespace staking_testing
