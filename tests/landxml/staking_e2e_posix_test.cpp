// A design imported from LandXML and staked by ROUTEGEN: the points it
// stores lie where the fixture's own geometry puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "landxml/landxml_fixture.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::doubleAt;
using testing_support::int32At;

constexpr double pi = 3.141592653589793;

// road.xml: from N 5000 E 2000 at station 1000 due east 100; a right-hand
// quarter circle of radius 100 about N 4900 E 2100; a left-hand one about
// N 4900 E 2300; due east 100. Profile: 50 at 1000, 55 at 1250 with a
// vertical curve of 100, 50 at 1600.
constexpr double quarter = 50 * pi;
constexpr double ends[] = {1100, 1100 + quarter, 1100 + 2 * quarter, 1200 + 2 * quarter};

struct Staked {
  double northing, easting, elevation;
};

// The point at station s and offset h (right positive), worked out from the
// fixture's numbers.
Staked expectedAt(double s, double h) {
  Staked p{};
  if (s <= ends[0]) {
    p = {5000 - h, 2000 + (s - 1000), 0};
  } else if (s <= ends[1]) {
    double a = (s - ends[0]) / 100;  // clockwise from due north of the centre
    p = {4900 + std::cos(a) * (100 - h), 2100 + std::sin(a) * (100 - h), 0};
  } else if (s <= ends[2]) {
    double a = 1.5 * pi - (s - ends[1]) / 100;  // counter-clockwise from due west
    p = {4900 + std::cos(a) * (100 + h), 2300 + std::sin(a) * (100 + h), 0};
  } else {
    p = {4800 - h, 2300 + (s - ends[2]), 0};
  }
  const double g1 = 5.0 / 250, g2 = -5.0 / 350;
  if (s <= 1200) p.elevation = 50 + g1 * (s - 1000);
  else if (s < 1300) p.elevation = 50 + g1 * (s - 1000) + (g2 - g1) / 200 * (s - 1200) * (s - 1200);
  else p.elevation = 55 + g2 * (s - 1250);
  return p;
}

// The stations of an A run at the interval from the start: each multiple,
// and each element end (again, where it is a multiple too).
std::vector<double> stakedStations(double interval) {
  std::vector<double> stations{1000};
  double from = 1000;
  for (double end : ends) {
    for (double s = std::floor(from / interval + 1) * interval; s <= end; s += interval) stations.push_back(s);
    stations.push_back(end);
    from = end;
  }
  return stations;
}

std::string stationText(double s) {
  long cents = std::lround(s * 100);
  char text[32];
  std::snprintf(text, sizeof text, "%ld+%02ld.%02ld", cents / 10000, cents / 100 % 100, cents % 100);
  return text;
}

TEST(StakingAnImport, RoutegenStakesTheDesignWhereItsGeometryLies) {
  testing_support::TempFolder dir;
  auto imported = testing_support::runTool(LANDXML_BINARY, {"import", landxml_test::fixture("road.xml"), "--dir", "."},
                                              dir.path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  const double offset = 5;
  auto run = testing_support::runProgram(ROUTEGEN_BINARY, dir.path(),
                                         "MAINROAD\n1\n1\nMAINROAD\n\n1000\n5\n\nA25\n1000\n99999\n\nE");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string cr5 = testing_support::readBytes(dir.file("MAINROAD.cr5"));
  const std::vector<double> stations = stakedStations(25);
  ASSERT_EQ(cr5.size(), 38 + 45 * (7 + stations.size())) << run.output;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const std::size_t at = 38 + 45 * (7 + i);
    const Staked expected = expectedAt(stations[i], offset);
    SCOPED_TRACE("station " + std::to_string(stations[i]));
    EXPECT_EQ(int32At(cr5, at), static_cast<std::int32_t>(8 + i));
    EXPECT_NEAR(doubleAt(cr5, at + 4), expected.northing, 1e-6);
    EXPECT_NEAR(doubleAt(cr5, at + 12), expected.easting, 1e-6);
    EXPECT_NEAR(doubleAt(cr5, at + 20), expected.elevation, 1e-6);
    EXPECT_EQ(cr5.substr(at + 28, cr5.find('\0', at + 28) - (at + 28)), stationText(stations[i]) + "\\Rt5.00");
  }
}

}  // namespace
