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
#include "routegen/shell/program_state.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/fake_console.hpp"
#include "support/run_program.hpp"

namespace alignment_testing {

using testing_support::FixturePoint;

// A point as the traversal handed it over, with the traversal state of that moment.
struct MadePoint {
  routegen::StationPoint point;
  bool curveMode = false;
  int element = 0;
  bool midCurve = false;
};

class RecordingOutput : public routegen::PointOutput {
 public:
  void takePoint(routegen::ProgramState& state, routegen::StationPoint& point) override {
    made.push_back({point, state.traversal.curveMode, state.traversal.currentElement,
                    state.traversal.midCurve});
    state.traversal.midCurve = false;
  }
  std::vector<MadePoint> made;
};

class Job {
 public:
  // Points 1..highest of the file (those not given are empty records);
  // entries of the baseline list from index 1.
  Job(const std::vector<FixturePoint>& points, const std::vector<std::int32_t>& entries,
      double startStation = 0.0, std::string keys = "")
      : console(std::move(keys)), state(console) {
    std::int32_t highest = 1;
    for (const auto& p : points) highest = std::max(highest, p.number);
    path = folder.file("JOB.cr5");
    testing_support::writeDirectFile(path, 1, highest, points);
    EXPECT_EQ(routegen::readCoordinateHeader(state.coordinates, path), routegen::HeaderRead::ok);
    setBaseline(entries);
    state.parameters.startStation = startStation;
    state.parameters.nextPointNumber = highest + 1;
    state.profile.inUse = false;
    state.exports.output = &output;
  }
  ~Job() { routegen::closeCoordinateFile(state.coordinates); }

  // The list and its curve flags: a negative entry after an ordinary one is a
  // radius point, the entry after it its PT.
  void setBaseline(const std::vector<std::int32_t>& entries) {
    state.baseline = {};
    for (std::size_t i = 0; i < entries.size(); ++i) state.baseline.entry[i + 1] = entries[i];
    for (int i = 1; i <= routegen::baselineCapacity && state.baseline.entry[i] != 0; ++i) {
      if (state.baseline.entry[i] < 0) {
        state.baseline.curveFlag[i] = 1;
        ++i;
      }
    }
    state.traversal.currentElement = 1;
    state.traversal.elementStartStation = 0.0;
  }

  void run(char mode, double first, double last, double interval) {
    state.traversal.mode = mode;
    routegen::traverseBaseline(state, first, last, interval);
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
  routegen::ProgramState state;
  RecordingOutput output;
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
