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

TEST(PlanFrame, FitsTheBoxWithItsMarginNorthUpOneScale) {
  const roadplot::Box box{10, 20, 400, 150};
  roadplot::GroundExtent extent;
  extent.add(ground(4700, 5000));
  extent.add(ground(5000, 6272));
  const roadplot::PlanFrame frame(extent, box, 14);
  const svg::Point northWest = frame.toPage(ground(5000, 5000)), southEast = frame.toPage(ground(4700, 6272));
  EXPECT_NEAR(northWest.x, box.left + 14, 1e-9);  // the width decides: 372 / 1272
  EXPECT_NEAR(southEast.x, box.right() - 14, 1e-9);
  EXPECT_NEAR(frame.scale(), 372.0 / 1272, 1e-12);
  EXPECT_LT(northWest.y, southEast.y);  // north up
  EXPECT_NEAR(southEast.y - northWest.y, 300 * frame.scale(), 1e-9);
  EXPECT_NEAR((northWest.y + southEast.y) / 2, box.top + box.height / 2, 1e-9);  // centred

  const svg::Point east = frame.toPage(ground(5000, 5100)), north = frame.toPage(ground(5100, 5000));
  EXPECT_NEAR(east.x - northWest.x, 100 * frame.scale(), 1e-9);
  EXPECT_NEAR(northWest.y - north.y, 100 * frame.scale(), 1e-9);

  roadplot::GroundExtent tall;
  tall.add(ground(0, 0));
  tall.add(ground(1000, 0));  // no width at all: the height decides
  EXPECT_NEAR(roadplot::PlanFrame(tall, box, 14).scale(), 122.0 / 1000, 1e-12);
  roadplot::GroundExtent single;
  single.add(ground(5, 5));
  EXPECT_TRUE(std::isfinite(roadplot::PlanFrame(single, box, 14).scale()));
}

TEST(ScaleBar, ARoundLengthOfAtMostAQuarterOfThePlan) {
  roadplot::GroundExtent extent;
  extent.add(ground(0, 0));
  extent.add(ground(0, 1272));
  const roadplot::PlanFrame frame(extent, {10, 20, 400, 150}, 14);
  const roadplot::ScaleBar bar = roadplot::scaleBarFor(frame);
  EXPECT_DOUBLE_EQ(bar.length, 200);  // a quarter of 400 is 342 ground units
  EXPECT_EQ(bar.parts, 4);
}

}  // namespace
