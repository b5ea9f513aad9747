// The elements of the baseline as every program reads them, the faults that
// end them, and their junctions.
#include "routegen/alignment/element.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment_job.hpp"

namespace routegen {
namespace {

using alignment_testing::at;
using alignment_testing::BaselineJob;
using alignment_testing::expectFault;

// A tangent, a clockwise quarter curve of radius 100 and a tangent, starting
// at station 1000.
BaselineJob tangentCurveTangent() {
  return BaselineJob({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1200, 1300)},
             {1, 2, -3, 4, 5});
}

TEST(BaselineElements, KindsPointsAndStationsInOrder) {
  BaselineJob job = tangentCurveTangent();
  const auto elements = baselineElements(job.road.coordinates, job.road.baseline, 1000.0);
  ASSERT_EQ(elements.size(), 3u);
  const BaselineElement& tangent = elements[0];
  EXPECT_EQ(tangent.kind, ElementKind::tangent);
  EXPECT_EQ(tangent.startEntry, 1);
  EXPECT_EQ(tangent.endEntry, 2);
  EXPECT_EQ(tangent.endIndex, 2);
  EXPECT_EQ(tangent.startStation, 1000.0);
  EXPECT_EQ(tangent.endStation, 1100.0);
  EXPECT_EQ(tangent.azimuthAtStart(), 0.0);
  EXPECT_FALSE(tangent.lastElement);

  const BaselineElement& curve = elements[1];
  EXPECT_EQ(curve.kind, ElementKind::curve);
  EXPECT_EQ(curve.startEntry, 2);
  EXPECT_EQ(curve.radiusEntry, -3);
  EXPECT_EQ(curve.endEntry, 4);
  EXPECT_EQ(curve.endIndex, 4);
  EXPECT_EQ(curve.radiusPoint.easting, 1100);
  EXPECT_EQ(curve.curve.side, 1);
  EXPECT_DOUBLE_EQ(curve.meanRadius(), 100);
  EXPECT_NEAR(curve.length, 50 * M_PI, 1e-9);
  EXPECT_EQ(curve.startStation, tangent.endStation);
  EXPECT_EQ(curve.endStation, curve.startStation + curve.length);
  EXPECT_NEAR(curve.azimuthAtStart(), 2 * M_PI, 1e-15);  // due north at the PC, not reduced

  EXPECT_EQ(elements[2].startStation, curve.endStation);
  EXPECT_EQ(elements[2].length, 200);
  EXPECT_TRUE(elements[2].lastElement);
}

TEST(BaselineElements, BadBaselinesThrowTheirFaults) {
  struct Case {
    const char* name;
    std::vector<alignment_testing::FixturePoint> points;
    std::vector<std::int32_t> entries;
    AlignmentFault fault;
  } cases[] = {
      {"radius point first", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1000, 1100)}, {-1, 2, 3}, RadiusPointFirst{}},
      {"no PT", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100)}, {1, 2, -3}, CurveWithoutPt{-3}},
      {"absent point", {at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2, 7}, UnusedBaselinePoint{7}},
      // RP, PC, PT are read in that order: the absent RP is the fault.
      {"absent radius point", {at(1, 1000, 1000), at(2, 1100, 1000), at(4, 1200, 1130)}, {1, 2, -3, 9}, UnusedBaselinePoint{-3}},
      {"radii", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1130)}, {1, 2, -3, 4},
       RadiiDoNotMatch{2, -3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaselineJob job(c.points, c.entries);
    expectFault([&] { baselineElements(job.road.coordinates, job.road.baseline, 0); }, c.fault);
  }
}

// The alignment keeps the elements before a fault, and the fault after them,
// so that a walk stakes what lies before it.
TEST(Alignment, KeepsTheElementsBeforeTheFault) {
  BaselineJob job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1200, 1000)}, {1, 2, 3, 8, 4});
  const Alignment alignment = alignmentOf(job.road.coordinates, job.road.baseline, 500.0);
  EXPECT_EQ(alignment.startStation, 500.0);
  ASSERT_EQ(alignment.elements.size(), 2u);
  EXPECT_EQ(alignment.elements[1].endStation, 700.0);
  ASSERT_TRUE(alignment.fault);
  EXPECT_TRUE(*alignment.fault == AlignmentFault{UnusedBaselinePoint{8}});

  BaselineJob sound({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2});
  EXPECT_FALSE(alignmentOf(sound.road.coordinates, sound.road.baseline, 0).fault);
}

// Junctions without a turn, and with one, between each kind of element.
TEST(Alignment, SmoothJunctions) {
  struct Case {
    const char* name;
    std::vector<alignment_testing::FixturePoint> points;
    std::vector<std::int32_t> entries;
    bool smooth;
  } cases[] = {
      {"tangents in line", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1200, 1000)}, {1, 2, 3}, true},
      {"angle point", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1200, 1001)}, {1, 2, 3}, false},
      // North to N1100, then a clockwise quarter about N1100 E1100 to N1200 E1100, then east.
      {"tangent, curve, tangent", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1200, 1300)},
       {1, 2, -3, 4, 5}, true},
      {"radius point off the normal", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1101, 1100), at(4, 1201.005, 1100)},
       {1, 2, -3, 4}, false},
      {"tangent after the curve turned aside", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1300, 1100)},
       {1, 2, -3, 4, 5}, false},
      // Compound: a second clockwise curve about N1150 E1100 from the PT of the first.
      {"compound curves", {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1150, 1100), at(6, 1150, 1150)},
       {1, 2, -3, 4, -5, 6}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BaselineJob job(c.points, c.entries);
    const auto elements = baselineElements(job.road.coordinates, job.road.baseline, 0);
    ASSERT_GE(elements.size(), 2u);
    EXPECT_EQ(smoothJunction(elements[elements.size() - 2], elements.back()), c.smooth);
  }
}

}  // namespace
}  // namespace routegen
