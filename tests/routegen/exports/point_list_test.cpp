// The TDS point list: the walk over the key stations and the "PT," and "CR,"
// lines of the points it makes.
#include <gtest/gtest.h>

#include <cmath>

#include "export_job.hpp"
#include "routegen/exports/point_list.hpp"

namespace {

using exports_test::crlfLines;
using exports_test::Job;
using exports_test::Pvi;
using routegen::exportPointList;

// Baseline 1, 2, -3, 4, 5 from station 0: a tangent east to the PC at 300, a
// clockwise curve of radius 200 through 45 degrees to the PT at 457.08, and a
// tangent on to the end near 800.
void worked(Job& job) {
  const double h = 200 * std::sqrt(0.5);
  const double pn = 800 + h;
  const double pe = 1300 + h;
  const double run = 342.92 * std::sqrt(0.5);
  job.points({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 800, 1300, 0, "RP"}, {4, pn, pe, 0, "PT"},
              {5, pn - run, pe + run, 0, "END"}},
             100);
  job.baseline({1, 2, -3, 4, 5});
  job.parameters.nextPointNumber = 101;
}

const std::vector<Pvi> workedProfile = {{0, 100, 0}, {600, 106, 200}, {1000, 102, 0}};

TEST(PointList, WorkedExampleMakesTheKeyPointsAndTheirLines) {
  Job job;
  worked(job);
  job.profile(workedProfile);
  const std::string screen = job.run(exportPointList, job.typed("road") + "\n");
  EXPECT_EQ(job.contents("ROAD.PL5"), crlfLines({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104",
                                                 "CR,104,105,-1,S,R,1,-1,0", "PT,106"}));
  EXPECT_EQ(screen, "\fEnter point list file name >\n\n" + job.typed("road") +
                        "\n\n\n101  Baseline Point\n102  Baseline Point\n103  Baseline Point\n"
                        "104  Baseline Point\n105  Baseline Point\n106  Baseline Point\n");
  // On the baseline at the profile elevation.
  const struct { int number; double station, northing, easting, elevation; } made[] = {
      {101, 0, 1000, 1000, 100}, {102, 300, 1000, 1300, 103}, {104, 500, 1000, 1300, 105}, {105, 700, 0, 0, 105}};
  for (const auto& m : made) {
    const auto p = job.point(m.number);
    EXPECT_EQ(p.number, m.number);
    EXPECT_EQ(p.description, "Baseline Point");
    EXPECT_NEAR(p.elevation, m.elevation, 1e-9) << m.number;
    if (m.number <= 102) {
      EXPECT_NEAR(p.northing, m.northing, 1e-9);
      EXPECT_NEAR(p.easting, m.easting, 1e-9);
    }
  }
  EXPECT_NEAR(job.point(103).elevation, 100 + 0.01 * (300 + 50 * M_PI), 1e-9);
  EXPECT_EQ(job.point(107).number, -1);
  EXPECT_EQ(job.parameters.nextPointNumber, 107);
}

TEST(PointList, BaselinePointsAtThePlainProfileElevationWhateverTheOffsets) {
  Job job;
  worked(job);
  job.profile(workedProfile);
  job.superelevation({{0, 0.04}, {1000, 0.04}}, {{0, -0.03}, {1000, -0.03}});
  auto& run = job.parameters;
  run.offsets.horizontal = 5;
  job.verticalOffset("S(5)+.15");
  const routegen::RunParameters before = run;
  job.run(exportPointList, job.typed("road") + "\n");
  EXPECT_EQ(job.contents("ROAD.PL5"), crlfLines({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104",
                                                 "CR,104,105,-1,S,R,1,-1,0", "PT,106"}));
  const auto first = job.point(101);
  EXPECT_EQ(first.northing, 1000);
  EXPECT_EQ(first.easting, 1000);
  EXPECT_EQ(first.elevation, 100);
  EXPECT_NEAR(job.point(104).elevation, 105, 1e-9);
  EXPECT_EQ(run.offsets.horizontal, 5);
  ASSERT_TRUE(run.offsets.vertical);
  EXPECT_TRUE(run.offsets.vertical->superelevationSlope);
  EXPECT_EQ(run.offsets.vertical->slopeDistance, 5);
  EXPECT_EQ(run.offsets.vertical->constant, 0.15);
  EXPECT_EQ(run.verticalOffsetText, before.verticalOffsetText);
}

// Without elevations only the baseline points are made: a "PT," line for each,
// a "CR," line with no vertical part for the end of the curve.
struct NoElevationCase {
  const char* name;
  bool profileInUse;
  const char* verticalOffsetText;
};

class PointListWithoutElevations : public testing::TestWithParam<NoElevationCase> {};

TEST_P(PointListWithoutElevations, ListsTheBaselinePointsOnly) {
  Job job;
  worked(job);
  if (GetParam().profileInUse) {
    job.profile(workedProfile);
  } else {
    job.noProfile();
  }
  job.verticalOffset(GetParam().verticalOffsetText);
  job.run(exportPointList, job.typed("road") + "\n");
  EXPECT_EQ(job.contents("ROAD.PL5"), crlfLines({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104"}));
  EXPECT_EQ(job.point(101).elevation, routegen::noElevation);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointListWithoutElevations,
                         testing::Values(NoElevationCase{"NoProfile", false, "0"},
                                         NoElevationCase{"NoElevations", true, "No elevations"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointList, VerticalDropGetsASecondPointListedStraightEvenOnACurve) {
  Job job;
  worked(job);
  // A drop of 2 at station 350, inside the horizontal curve, behind the
  // vertical curve of 600.
  job.profile({{0, 100, 0}, {350, 103.5, 0}, {350, 101.5, 0}, {600, 104, 200}, {1000, 100, 0}});
  job.run(exportPointList, job.typed("drop") + "\n");
  EXPECT_EQ(job.contents("DROP.PL5"),
            crlfLines({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104", "CR,104,105,200,S,R,0,0,0",
                       "PT,106", "CR,106,107,-1,S,R,1,-1,0", "PT,108"}));
  EXPECT_NEAR(job.point(103).elevation, 103.5, 1e-9);  // before the drop
  EXPECT_NEAR(job.point(104).elevation, 101.5, 1e-9);  // after it
}

TEST(PointList, AnEvcOnABaselinePointGivesTwoPointsThere) {
  Job job;
  worked(job);
  // The vertical curve ends at the PC (300).
  job.profile({{0, 100, 0}, {200, 102, 200}, {1000, 94, 0}});
  job.run(exportPointList, job.typed("evc") + "\n");
  EXPECT_EQ(job.contents("EVC.PL5"), crlfLines({"PT,101", "PT,102", "CR,102,103,-1,S,R,1,-1,0",
                                                "CR,103,104,-1,S,R,-1,-1,0", "CR,104,105,200,S,R,0,0,0",
                                                "PT,106"}));
}

TEST(PointList, RoadBeginningAtABvcGivesTheFirstPointNoLine) {
  Job job;
  worked(job);
  job.profile({{-200, 98, 0}, {100, 101, 200}, {1000, 92, 0}});
  job.run(exportPointList, job.typed("bvc") + "\n");
  // Point 101 at 0 is made but not listed; grades 1 and -1 at the curve's ends.
  EXPECT_EQ(job.contents("BVC.PL5"),
            crlfLines({"CR,101,102,-1,S,R,1,-1,0", "PT,103", "CR,103,104,200,S,R,0,0,0", "PT,105"}));
  EXPECT_EQ(job.point(101).description, "Baseline Point");
}

TEST(PointList, RoadStartingBeforeTheProfileGetsTheFirstProfileElevation) {
  Job job;
  worked(job);
  job.parameters.startStation = -50;
  // The profile begins at 0, 50 along the road: that station is an odd point
  // made while the profile cursor is still on the first entry.
  job.profile({{0, 100, 0}, {1000, 110, 0}});
  job.run(exportPointList, job.typed("early") + "\n");
  EXPECT_EQ(job.contents("EARLY.PL5"),
            crlfLines({"PT,101", "PT,102", "PT,103", "CR,103,104,200,S,R,0,0,0", "PT,105"}));
  EXPECT_EQ(job.point(101).elevation, routegen::noElevation);
  EXPECT_NEAR(job.point(102).elevation, 100, 1e-9);
}

TEST(PointList, BaselineBeginningWithACurveListsFromTheSecondPoint) {
  Job job;
  // Clockwise quarter circle of radius 100 from 1 to 3, then a tangent east.
  job.points({{1, 1100, 1000, 0, "PC"}, {2, 1000, 1000, 0, "RP"}, {3, 1000, 1100, 0, "PT"},
              {4, 900, 1100, 0, "END"}});
  job.baseline({1, -2, 3, 4});
  job.parameters.nextPointNumber = 11;
  job.noProfile();
  job.run(exportPointList, job.typed("curve") + "\n");
  EXPECT_EQ(job.contents("CURVE.PL5"), crlfLines({"CR,11,12,100,S,R,0,0,0", "PT,13"}));
}

}  // namespace
