// A road for stakeout's tests, with its geometry and profile worked out here
// from the fixture's own numbers, independently of the program.
//
// Line 1 of ROAD.SEQ, start station 1000: from point 1 (N 5000 E 2000) due
// east 100 to point 2; a right-hand quarter circle of radius 100 about point
// 3 (N 4900 E 2100) to point 4; a left-hand quarter circle about point 5
// (N 4900 E 2300) to point 6, a reverse curve; due east 100 to point 7; an
// angle point there, 45 degrees to the right, and 100 root 2 south-east to
// point 8.
// Line 2: a curve that runs the long way, three quarters of a turn to the
// left from point 10 (N 1000 E 1000), due north of its radius point 11
// (N 900 E 1000), to point 12 (N 900 E 1100); start station 0.
//
// ROAD.PVI: 50 at 1000, 54 at 1200 with a vertical curve of 100, 49 at 1700:
// grades +2 % and -1 %, the high point 66.67 after the BVC. ROAD.SUP: the
// right side from -2 % at 1000 to -6 % at 1700, the left from -2 % to +4 %.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace stakeout_testing {

inline constexpr double pi = 3.141592653589793;
inline constexpr double quarter = 50 * pi;
// The ends of the elements of line 1.
inline constexpr double pc = 1100, prc = 1100 + quarter, pt = 1100 + 2 * quarter, angle = 1200 + 2 * quarter;
inline const double poe = angle + 100 * std::sqrt(2.0);

struct Ground {
  double northing = 0.0;
  double easting = 0.0;
};

// The point of line 1 at station s and offset h (right positive); at the
// angle point, on the tangent before it.
inline Ground lineOneAt(double s, double h) {
  if (s <= pc) return {5000 - h, 2000 + (s - 1000)};
  if (s <= prc) {
    const double a = (s - pc) / 100;  // clockwise from due north of the radius point
    return {4900 + std::cos(a) * (100 - h), 2100 + std::sin(a) * (100 - h)};
  }
  if (s <= pt) {
    const double a = 1.5 * pi - (s - prc) / 100;  // counter-clockwise from due west
    return {4900 + std::cos(a) * (100 + h), 2300 + std::sin(a) * (100 + h)};
  }
  if (s <= angle) return {4800 - h, 2300 + (s - pt)};
  const double d = (s - angle) / std::sqrt(2.0);  // south-east; the right is south-west
  return {4800 - d - h / std::sqrt(2.0), 2400 + d - h / std::sqrt(2.0)};
}

// The point of line 2 at station s and offset h: the right of a left-hand
// curve is away from its radius point.
inline Ground lineTwoAt(double s, double h) {
  const double a = -s / 100;
  return {900 + std::cos(a) * (100 + h), 1000 + std::sin(a) * (100 + h)};
}

// The profile alone.
inline double profileAt(double s) {
  const double g1 = 0.02, g2 = -0.01;
  if (s <= 1150) return 50 + g1 * (s - 1000);
  if (s < 1250) return 50 + g1 * (s - 1000) - (g1 - g2) / 200 * (s - 1150) * (s - 1150);
  return 54 + g2 * (s - 1200);
}

// The superelevation rate of the side of offset h (0 counts as the left).
inline double superelevationAt(double s, double h) {
  return h > 0 ? -0.02 - 0.04 * (s - 1000) / 700 : -0.02 + 0.06 * (s - 1000) / 700;
}

inline std::vector<testing_support::FixturePoint> roadPoints() {
  return {{1, 5000, 2000, 50, "POB"},     {2, 5000, 2100, -9999, "PC"},    {3, 4900, 2100, -9999, "RP"},
          {4, 4900, 2200, -9999, "PRC"},  {5, 4900, 2300, -9999, "RP"},    {6, 4800, 2300, -9999, "PT"},
          {7, 4800, 2400, -9999, "AP"},   {8, 4700, 2500, -9999, "POE"},
          {10, 1000, 1000, -9999, "PC"},  {11, 900, 1000, -9999, "RP"},    {12, 900, 1100, -9999, "PT"}};
}

struct RoadJob {
  testing_support::TempFolder folder;

  RoadJob() {
    testing_support::writeDirectFile(folder.file("ROAD.cr5"), 1, 12, roadPoints());
    testing_support::writeTextFile(folder.file("ROAD.SEQ"), "Test road. 1 2 -3 4 -5 6 7 8\n. 10 -11 -12\n");
    testing_support::writeTextFile(folder.file("ROAD.PVI"), "1000,50,0\n1200,54,100\n1700,49,0\n");
    testing_support::writeTextFile(folder.file("ROAD.SUP"), "1000,-0.02,1\n1700,-0.06,1\n1000,-0.02,-1\n1700,0.04,-1\n");
  }

  std::string file(const std::string& name) const { return folder.file(name); }
  std::string bytes(const std::string& name = "ROAD.cr5") const { return testing_support::readBytes(file(name)); }
};

// The job's words for line 1 (or 2) of the road, and more.
inline std::vector<std::string> jobWords(const std::string& sub, std::vector<std::string> more, int line = 1) {
  std::vector<std::string> words{sub, "ROAD.cr5", "--lines", std::to_string(line), "--station",
                                 line == 1 ? "1000" : "0", "--pvi", "ROAD.PVI"};
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

}  // namespace stakeout_testing
