// A design imported from LandXML and staked by ROUTEGEN: the points it
// stores lie where the fixture's own geometry puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "landxml/landxml_fixture.hpp"
#include "landxml/reference_road.hpp"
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

// The start-up answers of each baseline, as the import prints them.
struct BaselineAnswers {
  std::string first, last, station;
};

std::vector<BaselineAnswers> baselinesOf(const std::string& out) {
  std::vector<BaselineAnswers> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    int k = 0;
    char first[16], last[16], station[32];
    if (std::sscanf(line.c_str(), " baseline %d: sequence lines %15[0-9]-%15[0-9], start station %31[0-9.-],", &k,
                    first, last, station) == 4) {
      found.push_back({first, last, station});
    }
  }
  return found;
}

double stationOf(const std::string& text) {
  std::size_t plus = text.find('+');
  return std::stod(text.substr(0, plus)) * 100 + std::stod(text.substr(plus + 1));
}

// Imports the road, stakes every baseline at 30 m either side, every 10 m,
// and checks each staked point against the road's own geometry: a point at a
// multiple of 10 at its station, an element's end (whose description rounds
// its station) at the nearest station within that rounding. No junction of
// the arcs that stand in for a spiral makes a point of its own, and the
// profile gives every point an elevation.
void stakeAndCompare(const landxml_test::ReferenceRoad& road, double startStation, std::size_t baselineCount) {
  testing_support::TempFolder dir;
  const std::string profile = landxml_test::profile("<PVI>" + std::to_string(startStation) + " 50</PVI><PVI>" +
                                                    std::to_string(road.endStation()) + " 54</PVI>");
  testing_support::writeBytes(dir.file("road.xml"),
                              landxml_test::document(road.coordGeom(), profile,
                                                     "name=\"Road\" staStart=\"" + std::to_string(startStation) + "\""));
  auto imported = testing_support::runTool(LANDXML_BINARY, {"import", "road.xml", "--dir", "."}, dir.path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::vector<BaselineAnswers> baselines = baselinesOf(imported.out);
  ASSERT_EQ(baselines.size(), baselineCount) << imported.out;
  double worst = 0;
  for (const BaselineAnswers& baseline : baselines) {
    for (double h : {-30.0, 30.0}) {
      const std::string before = testing_support::readBytes(dir.file("ROAD.cr5"));
      auto run = testing_support::runProgram(
          ROUTEGEN_BINARY, dir.path(),
          "ROAD\n" + baseline.first + "\n" + baseline.last + "\nROAD\n\n" + baseline.station + "\n" +
              std::to_string(h) + "\n\nA10\n" + baseline.station + "\n99999\n\nE");
      ASSERT_EQ(run.status, 0) << run.output;
      const std::string cr5 = testing_support::readBytes(dir.file("ROAD.cr5"));
      std::string previous;
      double previousN = 0, previousE = 0;
      for (std::size_t at = before.size(); at + 45 <= cr5.size(); at += 45) {
        std::string description = cr5.substr(at + 28, 16);
        description = description.substr(0, description.find('\0'));
        SCOPED_TRACE(description);
        EXPECT_NE(doubleAt(cr5, at + 20), -9999) << "no elevation";
        const double n = doubleAt(cr5, at + 4), e = doubleAt(cr5, at + 12);
        // A multiple of the interval at an element's end is made twice, in one place; a kink at a
        // junction would make a second point there elsewhere.
        if (description == previous) {
          EXPECT_LT(std::hypot(n - previousN, e - previousE), 1e-6) << "a point at a kink";
        }
        previous = description;
        previousN = n;
        previousE = e;
        const double described = stationOf(description.substr(0, description.find('\\')));
        auto apart = [&](double s) {
          landxml_test::Pose p = road.offset(s, h);
          return std::hypot(n - p.northing, e - p.easting);
        };
        double s = described;
        if (std::abs(described / 10 - std::round(described / 10)) > 1e-9) {
          double low = described - 0.005, high = described + 0.005;
          for (int i = 0; i < 30; ++i) {
            double a = low + (high - low) / 3, b = high - (high - low) / 3;
            (apart(a) < apart(b) ? high : low) = apart(a) < apart(b) ? b : a;
          }
          s = (low + high) / 2;
        }
        worst = std::max(worst, apart(s));
        EXPECT_LE(apart(s), 0.001);
      }
    }
  }
  EXPECT_GT(worst, 0.0001) << "the spirals were not measured";
}

TEST(StakingAnImport, SpiralsStakeWithinAMillimetreOfTheDesignAtThirtyMetres) {
  using landxml_test::RoadPiece;
  struct Case {
    const char* name;
    std::vector<RoadPiece> pieces;
    std::size_t baselines;
  };
  const std::vector<RoadPiece> rightTurn = {{80, 0, 1 / 300.0}, {100, 1 / 300.0, 1 / 300.0}, {80, 1 / 300.0, 0}};
  const std::vector<RoadPiece> leftTurn = {{80, 0, -1 / 300.0}, {100, -1 / 300.0, -1 / 300.0}, {80, -1 / 300.0, 0}};
  std::vector<RoadPiece> sCurve{{100, 0, 0}};
  sCurve.insert(sCurve.end(), rightTurn.begin(), rightTurn.end());
  sCurve.push_back({50, 0, 0});
  sCurve.insert(sCurve.end(), leftTurn.begin(), leftTurn.end());
  const std::vector<Case> cases = {
      {"tangent, spiral, right-hand arc, spiral, tangent",
       {{100, 0, 0}, {80, 0, 1 / 300.0}, {100, 1 / 300.0, 1 / 300.0}, {80, 1 / 300.0, 0}, {100, 0, 0}}, 1},
      {"left-hand arcs of two radii with a spiral between",
       {{50, 0, 0}, {60, 0, -1 / 250.0}, {70, -1 / 250.0, -1 / 250.0}, {50, -1 / 250.0, -1 / 700.0},
        {90, -1 / 700.0, -1 / 700.0}, {60, -1 / 700.0, 0}, {50, 0, 0}}, 1},
      {"a high-speed road's long spiral", {{100, 0, 0}, {400, 0, 1 / 2500.0}, {200, 1 / 2500.0, 1 / 2500.0}}, 1},
      {"an S-curve of spirals, more than one baseline holds", sCurve, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stakeAndCompare(landxml_test::ReferenceRoad({5000, 2000, 1.1}, 1000, c.pieces), 1000, c.baselines);
  }
}

// A station equation: the second baseline is staked from the station ahead,
// at the design's places, with the profile's elevations in that stationing.
void stakeAfterAnEquation(const std::string& profile);

// The profile may be stationed either way: with the equations, or running on
// without them (1000 to 1300 here).
TEST(StakingAnImport, TheBaselineAfterAStationEquationStakesInItsOwnStations) {
  for (const char* profile : {"<PVI>1000 50</PVI><PVI>1100 51</PVI><PVI>2000 51</PVI><PVI>2200 53</PVI>",
                              "<PVI>1000 50</PVI><PVI>1300 53</PVI>"}) {
    SCOPED_TRACE(profile);
    stakeAfterAnEquation(profile);
  }
}

void stakeAfterAnEquation(const std::string& profile) {
  testing_support::TempFolder dir;
  testing_support::writeBytes(
      dir.file("road.xml"),
      landxml_test::document(landxml_test::line("5000 2000", "5000 2300"),
                             "<StaEquation staInternal=\"1100\" staBack=\"1100\" staAhead=\"2000\"/>\n" +
                                 landxml_test::profile(profile)));
  auto imported = testing_support::runTool(LANDXML_BINARY, {"import", "road.xml", "--dir", "."}, dir.path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::vector<BaselineAnswers> baselines = baselinesOf(imported.out);
  ASSERT_EQ(baselines.size(), 2u) << imported.out;
  EXPECT_NE(imported.out.find("baseline 2: sequence lines 2-2, start station 2000, stations 20+00.00 to 22+00.00\n"),
            std::string::npos)
      << imported.out;
  EXPECT_EQ(testing_support::readBytes(dir.file("ROAD.SEQ")), "ROAD. 1 2\r\nROAD 2. 2 3\r\n");
  auto run = testing_support::runProgram(ROUTEGEN_BINARY, dir.path(),
                                         "ROAD\n2\n2\nROAD\n\n2000\n0\n\nA50\n2000\n99999\n\nE");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string cr5 = testing_support::readBytes(dir.file("ROAD.cr5"));
  const std::vector<double> stations = {2000, 2050, 2100, 2150, 2200, 2200};
  ASSERT_EQ(cr5.size(), 38 + 45 * (3 + stations.size()));
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const std::size_t at = 38 + 45 * (3 + i);
    SCOPED_TRACE(stations[i]);
    EXPECT_NEAR(doubleAt(cr5, at + 4), 5000, 1e-9);
    EXPECT_NEAR(doubleAt(cr5, at + 12), 2100 + (stations[i] - 2000), 1e-9);
    EXPECT_NEAR(doubleAt(cr5, at + 20), 51 + (stations[i] - 2000) / 100, 1e-9);
  }
}

}  // namespace
