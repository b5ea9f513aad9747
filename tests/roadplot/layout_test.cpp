#include "roadplot/layout.hpp"

#include <gtest/gtest.h>

#include "roadplot/example_drawing.hpp"

namespace {

using roadplot_testing::exampleDrawing;
using roadplot_testing::ground;

TEST(RoundNumbers, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double value, atLeast, atMost;
  };
  const Case cases[] = {{96, 100, 50},   {100, 100, 100}, {101, 200, 100}, {1.5, 2, 1},
                        {0.03, 0.05, 0.02}, {4999, 5000, 2000}, {7, 10, 5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(roadplot::roundAtLeast(c.value), c.atLeast) << c.value;
    EXPECT_DOUBLE_EQ(roadplot::roundAtMost(c.value), c.atMost) << c.value;
  }
}

TEST(StationTicks, ARoundIntervalFromTheRoadsLengthAndItsMultiples) {
  struct Case {
    double length, interval;
  };
  const Case cases[] = {{1432, 100}, {150, 10}, {151, 20}, {3000, 200}, {7000, 500}, {12000, 1000}, {40, 5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roadplot::tickInterval(c.length), c.interval) << c.length;

  EXPECT_EQ(roadplot::tickStations(0, 1431.97, 100).size(), 15u);
  EXPECT_EQ(roadplot::tickStations(1250, 1500, 100), (std::vector<double>{1300, 1400, 1500}));
  EXPECT_EQ(roadplot::tickStations(-150, 20, 50), (std::vector<double>{-150, -100, -50, 0}));
}

TEST(PlanExtent, CoversTheArcsBulgeAndTheNearRadiusPoints) {
  roadplot::Drawing d = exampleDrawing();
  d.points.clear();
  roadplot::GroundExtent extent = roadplot::planExtent(d);
  EXPECT_DOUBLE_EQ(extent.maxNorthing, 5000);
  EXPECT_DOUBLE_EQ(extent.minNorthing, d.elements[4].end.northing);
  EXPECT_DOUBLE_EQ(extent.minEasting, 5000);

  // A half circle to the right from due west of its radius point to due
  // east of it: it bulges north beyond both of its ends.
  roadplot::Drawing half;
  half.elements.push_back(roadplot_testing::curve(1, ground(0, 0), 2, ground(0, 100), 3, +1, roadplot_testing::pi, 0));
  extent = roadplot::planExtent(half);
  EXPECT_NEAR(extent.maxEasting, 200, 1e-9);
  EXPECT_NEAR(extent.maxNorthing, 100, 1e-9);
  EXPECT_NEAR(extent.minNorthing, 0, 1e-9);

  // A flat curve of radius 5000 over 100: its radius point would shrink the
  // road to nothing, so it stays off the plan.
  roadplot::Drawing flat;
  flat.elements.push_back(roadplot_testing::curve(1, ground(0, 0), 2, ground(-5000, 0), 3, +1, 0.02, 0));
  extent = roadplot::planExtent(flat);
  EXPECT_GT(extent.minNorthing, -10);
}

TEST(SheetScales, TheScaleRulersRatios) {
  struct Case {
    double fitted, sheet;
  };
  const Case cases[] = {{3419.35, 4000}, {4000, 4000}, {5155, 6000}, {6001, 7500}, {7600, 10000},
                        {1100, 1250}, {1251, 1500}, {180, 200}, {2.1, 2.5}, {0.29, 0.3}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roadplot::sheetScaleAtLeast(c.fitted), c.sheet) << c.fitted;
}

TEST(PlanFrame, FitsTheBoxWithItsMarginNorthUpAtOneSheetScale) {
  const roadplot::Box box{10, 20, 400, 150};
  roadplot::GroundExtent extent;
  extent.add(ground(4700, 5000));
  extent.add(ground(5000, 6272));
  // The width decides: 372 mm for 1272 m is 1:3419, so 1:4000.
  const roadplot::PlanFrame frame(extent, box, 14, 1000);
  EXPECT_DOUBLE_EQ(frame.scaleDenominator(), 4000);
  EXPECT_DOUBLE_EQ(frame.scale(), 0.25);
  const svg::Point northWest = frame.toPage(ground(5000, 5000)), southEast = frame.toPage(ground(4700, 6272));
  EXPECT_NEAR((northWest.x + southEast.x) / 2, box.left + box.width / 2, 1e-9);  // centred
  EXPECT_NEAR((northWest.y + southEast.y) / 2, box.top + box.height / 2, 1e-9);
  EXPECT_NEAR(southEast.x - northWest.x, 1272 * 0.25, 1e-9);
  EXPECT_NEAR(southEast.y - northWest.y, 300 * 0.25, 1e-9);  // north up, the same scale
  const roadplot::Ground back = frame.toGround(northWest);
  EXPECT_NEAR(back.northing, 5000, 1e-9);
  EXPECT_NEAR(back.easting, 5000, 1e-9);

  // The same ground in feet: 1272 ft is 387.7 m; 1:1042 fits, so 1:1250.
  const roadplot::PlanFrame feet(extent, box, 14, 304.8);
  EXPECT_DOUBLE_EQ(feet.scaleDenominator(), 1250);
  EXPECT_DOUBLE_EQ(feet.scale(), 304.8 / 1250);

  roadplot::GroundExtent tall;
  tall.add(ground(0, 0));
  tall.add(ground(1000, 0));  // no width at all: the height decides, 122 mm for 1000 m
  EXPECT_DOUBLE_EQ(roadplot::PlanFrame(tall, box, 14, 1000).scaleDenominator(), 10000);
  roadplot::GroundExtent single;
  single.add(ground(5, 5));
  EXPECT_TRUE(std::isfinite(roadplot::PlanFrame(single, box, 14, 1000).scale()));
}

TEST(CoordinateGrid, RoundLinesAcrossTheWholeFrame) {
  roadplot::GroundExtent extent;
  extent.add(ground(4700, 5000));
  extent.add(ground(5000, 6272));
  const roadplot::PlanFrame frame(extent, {10, 20, 400, 150}, 14, 1000);  // 1:4000: the frame is 1600 by 600
  const roadplot::CoordinateGrid grid = roadplot::coordinateGrid(frame, 25);
  EXPECT_DOUBLE_EQ(grid.interval, 100);  // 25 mm is 100 m
  EXPECT_EQ(grid.eastings.front(), 4900);  // the frame runs from E 4836 to E 6436
  EXPECT_EQ(grid.eastings.back(), 6400);
  EXPECT_EQ(grid.northings, (std::vector<double>{4600, 4700, 4800, 4900, 5000, 5100}));  // N 4550 to N 5150
}

TEST(ScaleBar, ARoundLengthOfAtMostAQuarterOfThePlan) {
  roadplot::GroundExtent extent;
  extent.add(ground(0, 0));
  extent.add(ground(0, 1272));
  const roadplot::PlanFrame frame(extent, {10, 20, 400, 150}, 14, 1000);
  const roadplot::ScaleBar bar = roadplot::scaleBarFor(frame);
  EXPECT_DOUBLE_EQ(bar.length, 200);  // a quarter of 400 mm is 400 m at 1:4000
  EXPECT_EQ(bar.parts, 4);
}

}  // namespace
