// Directions, distances and curve geometry between baseline points.
#include "routegen/alignment/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment_job.hpp"

namespace routegen {
namespace {

using alignment_testing::at;
using alignment_testing::BaselineJob;
using alignment_testing::expectFault;

// The plane position of a point of the job's file.
PlanePoint pointOf(BaselineJob& job, std::int32_t entry) { return baselinePoint(job.road.coordinates, entry); }

// The geometry of the curve PC, RP, PT, read from the job's file in the
// order the radii are measured: RP, PC, PT.
CurveGeometry curveOf(BaselineJob& job, std::int32_t pc, std::int32_t rp, std::int32_t pt) {
  const PlanePoint rpPoint = pointOf(job, rp);
  const PlanePoint pcPoint = pointOf(job, pc);
  return curveGeometryOf(pc, rp, pt, pcPoint, rpPoint, pointOf(job, pt));
}

TEST(Azimuth, QuadrantsAndAxes) {
  // Point 1 at the origin of the job; the others around it.
  BaselineJob job({at(1, 1000, 1000), at(2, 1100, 1100), at(3, 900, 1100), at(4, 900, 900), at(5, 1100, 900),
                   at(6, 1000, 1100), at(7, 1000, 900), at(8, 1100, 1000), at(9, 900, 1000), at(10, 1000, 1000)},
                  {});
  struct Case {
    std::int32_t to;
    double expected;
  } cases[] = {{2, pi / 4},   {3, 3 * pi / 4}, {4, 5 * pi / 4}, {5, 7 * pi / 4}, {6, pi / 2},
               {7, 1.5 * pi}, {8, 0.0},        {9, pi},         {10, pi / 2}};  // 10: the same place
  for (const auto& c : cases) {
    EXPECT_NEAR(azimuthBetween(pointOf(job, 1), pointOf(job, c.to)), c.expected, 1e-15) << "to point " << c.to;
    // Radius-point entries are looked up by magnitude.
    EXPECT_NEAR(azimuthBetween(pointOf(job, -1), pointOf(job, -c.to)), c.expected, 1e-15) << "to point " << c.to;
  }
}

TEST(PointDistance, MeasuresBetweenPointsByMagnitude) {
  BaselineJob job({at(1, 1000, 1000), at(2, 1030, 1040)}, {});
  EXPECT_DOUBLE_EQ(distanceBetween(pointOf(job, 1), pointOf(job, -2)), 50.0);
}

TEST(BaselinePoint, AnAbsentPointIsTheFaultOfItsEntry) {
  // Point 3 is an empty record, point 40 lies beyond the file.
  BaselineJob job({at(1, 1000, 1000), at(2, 1030, 1040), at(4, 1000, 1200)}, {});
  expectFault([&] { pointOf(job, -3); }, UnusedBaselinePoint{-3});
  expectFault([&] { pointOf(job, 40); }, UnusedBaselinePoint{40});
}

TEST(CurveGeometry, SideAndArcOfEachKindOfCurve) {
  // Radius point 1; PC due north of it, PT due east (clockwise quarter), or the
  // same PC with the PT due west (anticlockwise quarter).
  BaselineJob job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1000, 1100), at(4, 1000, 900)}, {});
  struct Case {
    std::int32_t pt;
    int side;
    double arc;
  } cases[] = {
      {3, 1, 50 * pi},     // clockwise quarter
      {4, -1, 50 * pi},    // anticlockwise quarter
      {-3, -1, 150 * pi},  // the clockwise quarter's points run the long way round
      {-4, 1, 150 * pi},
  };
  for (const auto& c : cases) {
    CurveGeometry curve = curveOf(job, 2, -1, c.pt);
    EXPECT_EQ(curve.side, c.side) << "PT " << c.pt;
    EXPECT_NEAR(curve.arcLength, c.arc, 1e-9) << "PT " << c.pt;
    EXPECT_DOUBLE_EQ(curve.r1, 100.0);
    EXPECT_DOUBLE_EQ(curve.r2, 100.0);
  }
}

TEST(CurveGeometry, RadiiToleranceIsHeldInSinglePrecision) {
  // RP N1000 E1000, PC N1100 E1000: a PT 100.019 away passes, one 100.02 away
  // stops, though its radii differ by a hair less than 0.02 in double.
  BaselineJob job({at(10, 1100, 1000), at(11, 1000, 1000), at(12, 1000, 1100.02), at(13, 1000, 1100.019)}, {});
  EXPECT_NEAR(curveOf(job, 10, -11, 13).r2, 100.019, 1e-9);
  expectFault([&] { curveOf(job, 10, -11, 12); }, RadiiDoNotMatch{10, -11, 12});
}

}  // namespace
}  // namespace routegen
