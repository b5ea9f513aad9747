// The elements of the baseline as other programs read them: the same
// stations and points the traversal stakes.
#include "routegen/alignment/element.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment_job.hpp"

namespace routegen {
namespace {

using alignment_testing::at;
using alignment_testing::expectStop;
using alignment_testing::Job;

// A tangent, a clockwise quarter curve of radius 100 and a tangent, starting
// at station 1000.
Job tangentCurveTangent() {
  return Job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1200, 1300)},
             {1, 2, -3, 4, 5}, 1000.0);
}

TEST(BaselineElements, KindsPointsAndStationsInOrder) {
  Job job = tangentCurveTangent();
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

// Every point the traversal stakes at an offset lies where the element's
// point function puts it, to the last bit: the stepped stations by pointAt,
// the ends of the elements by endPointOf, the mid-curve point by
// midCurvePointOf.
TEST(BaselineElements, PointsAreThoseTheTraversalStakes) {
  Job job = tangentCurveTangent();
  job.parameters.horizontalOffset = -3.5;
  job.output.midCurvePoints = true;
  job.run('a', 1000, 2000, 10);
  const auto elements = baselineElements(job.road.coordinates, job.road.baseline, 1000.0);
  ASSERT_GT(job.output.made.size(), 40u);
  for (const auto& m : job.output.made) {
    const BaselineElement& e = elements[m.element == 2 ? 0 : m.element == 4 ? 1 : 2];
    const double along = m.point.station - e.startStation;
    const bool atEnd = m.point.station == e.endStation && !m.midCurve;
    const PlanePoint expected = m.midCurve ? midCurvePointOf(e, -3.5)
                                : atEnd    ? endPointOf(e, -3.5)
                                           : pointAt(e, along, -3.5);
    SCOPED_TRACE(testing::Message() << "station " << m.point.station);
    // A stepped station that falls on an element's end is staked by pointAt
    // and again by endPointOf: either way it must be one of the two.
    if (atEnd && (m.point.northing != expected.northing || m.point.easting != expected.easting)) {
      const PlanePoint stepped = pointAt(e, along, -3.5);
      EXPECT_EQ(m.point.northing, stepped.northing);
      EXPECT_EQ(m.point.easting, stepped.easting);
      continue;
    }
    EXPECT_EQ(m.point.northing, expected.northing);
    EXPECT_EQ(m.point.easting, expected.easting);
  }
}

TEST(BaselineElements, BadBaselinesStopWithTheTraversalsScreens) {
  Job startsWithRadiusPoint({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1000, 1100)}, {-1, 2, 3});
  expectStop([&] { baselineElements(startsWithRadiusPoint.road.coordinates, startsWithRadiusPoint.road.baseline, 0); },
             true, false, {"Baseline cannot begin with a radius point."});
  Job noPt({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100)}, {1, 2, -3});
  expectStop([&] { baselineElements(noPt.road.coordinates, noPt.road.baseline, 0); }, true, false,
             {"Curve with RP -3 has no PT."});
  Job absent({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2, 7});
  expectStop([&] { baselineElements(absent.road.coordinates, absent.road.baseline, 0); }, true, true,
             {"ERROR!", "", " 7 is an unused point."});
  Job radii({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1130)}, {1, 2, -3, 4});
  expectStop([&] { baselineElements(radii.road.coordinates, radii.road.baseline, 0); }, true, false,
             {"Radii do not match>", " 2  -3   4"});
}

}  // namespace
}  // namespace routegen
