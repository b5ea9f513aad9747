// A small job for the alignment tests: a direct-mode coordinate file made
// byte by byte, a baseline list, and a recording output that keeps every point
// the traversal makes instead of storing it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/alignment/traversal.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/fake_console.hpp"
#include "support/point_number_answers.hpp"
#include "support/run_program.hpp"

namespace alignment_testing {

using testing_support::FixturePoint;

// A point as the traversal handed it over, with the element it was made on.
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
  explicit RecordingOutput(console::Console& screen) : screen_(screen) {}
  void takePoint(routegen::StationPoint& point) override {
    const routegen::BaselineElement& e = *point.element;
    made.push_back({point, e.isCurve(), e.endIndex, point.midCurve, e.curve.side, e.meanRadius()});
  }
  void stationOutOfRange(double station) override {
    if (reportOutOfRange) routegen::showOutOfRange(screen_, station);
  }
  bool wantsMidCurvePoints() const override { return midCurvePoints; }
  void offsetPastRadiusPoint(const routegen::BaselineElement& curve, double) override {
    curvesPastRadiusPoint.push_back(curve.radiusEntry);
  }

  bool midCurvePoints = false;   // as the Roadline export wants them
  bool reportOutOfRange = true;  // as the normal output does
  std::vector<MadePoint> made;
  std::vector<std::int32_t> curvesPastRadiusPoint;  // the radius point entries, as told

 private:
  console::Console& screen_;
};

class Job {
 public:
  // Points 1..highest of the file (those not given are empty records);
  // entries of the baseline list from index 1.
  Job(const std::vector<FixturePoint>& points, const std::vector<std::int32_t>& entries,
      double startStation = 0.0, std::string keys = "")
      : console(std::move(keys)), output(console), storing(console, pointNumbers, road.coordinates, road.baseline, parameters.nextPointNumber) {
    std::int32_t highest = 1;
    for (const auto& p : points) highest = std::max(highest, p.number);
    path = folder.file("JOB.cr5");
    testing_support::writeDirectFile(path, 1, highest, points);
    EXPECT_EQ(road.coordinates.open(path), routegen::HeaderRead::ok);
    setBaseline(entries);
    parameters.startStation = startStation;
    parameters.nextPointNumber = highest + 1;
    road.profile.inUse = false;
  }
  ~Job() { road.coordinates.close(); }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // The list and its curve flags: a negative entry after an ordinary one is a
  // radius point, the entry after it its PT.
  void setBaseline(const std::vector<std::int32_t>& entries) {
    routegen::BaselineList& list = road.baseline;
    list = {};
    for (std::size_t i = 0; i < entries.size(); ++i) list.entry[i + 1] = entries[i];
    for (int i = 1; i <= routegen::baselineCapacity && list.entry[i] != 0; ++i) {
      if (list.entry[i] < 0) {
        list.curveFlag[i] = 1;
        ++i;
      }
    }
    traversal.currentElement = 1;
    traversal.elementStartStation = 0.0;
  }

  // A traversal in mode 'a' (all stations) or 'o' (one odd station), its
  // points recorded, or stored as the A and O commands store them.
  void run(char mode, double first, double last, double interval) {
    const auto m = mode == 'a' ? routegen::TraversalMode::allStations : routegen::TraversalMode::oddStation;
    routegen::PointOutput& to = storeNormally ? static_cast<routegen::PointOutput&>(storing) : output;
    routegen::traverseBaseline(road, parameters, traversal, {m, first, last, interval}, to);
  }
  void odd(double station) { run('o', station, station, 0.0); }

  std::vector<double> stations() const {
    std::vector<double> result;
    for (const auto& m : output.made) result.push_back(m.point.station);
    return result;
  }

  testing_support::TempFolder folder;
  std::string path;
  testing_support::FakeConsole console;
  testing_support::ScriptedPointNumbers pointNumbers;  // none is asked unless a test scripts it
  routegen::Road road;
  routegen::RunParameters parameters;
  routegen::TraversalState traversal;
  RecordingOutput output;
  routegen::StoringOutput storing;
  bool storeNormally = false;
};

inline FixturePoint at(std::int32_t number, double northing, double easting) {
  return FixturePoint{number, northing, easting, -9999.0, "BASE"};
}

// Runs the action and expects it to end the program with exactly this screen.
inline void expectStop(const std::function<void()>& action, bool clearScreen, bool bell,
                       const std::vector<std::string>& lines) {
  try {
    action();
    ADD_FAILURE() << "the program did not stop";
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    EXPECT_EQ(stop.clearScreen, clearScreen);
    EXPECT_EQ(stop.bell, bell);
    EXPECT_EQ(stop.lines, lines);
  }
}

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

}  // namespace alignment_testing
