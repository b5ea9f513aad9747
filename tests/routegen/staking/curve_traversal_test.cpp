// The traversal along circular curves and across the junctions of elements.
#include <gtest/gtest.h>

#include <cmath>

#include "staking_job.hpp"
#include "routegen/alignment/geometry.hpp"

namespace routegen {
namespace {

using staking_testing::at;
using staking_testing::FixturePoint;
using staking_testing::clockwiseTurn;
using staking_testing::distanceFrom;
using staking_testing::Job;
using staking_testing::placeOnLine;

// Difference of two angles, wrapped into (-pi, pi].
double angleGap(double a, double b) {
  double d = std::fmod(a - b, 2 * M_PI);
  if (d > M_PI) d -= 2 * M_PI;
  if (d <= -M_PI) d += 2 * M_PI;
  return d;
}

constexpr double far = 99999999;

struct CurveCase {
  const char* name;
  std::vector<FixturePoint> points;  // PC 2, RP 3, PT 4
  std::int32_t ptEntry;
  int turn;             // +1 clockwise
  double arcLength;
  double offsetRadius;  // distance of the offset points from the radius point
};

TEST(CurveTraversal, PointsLieOnTheOffsetArcAtTheirStations) {
  // PC N1100 E1000, radius 100; offset 5 to the right of the direction of travel.
  const CurveCase cases[] = {
      {"clockwise", {at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100)}, 4, 1, 50 * M_PI, 95},
      {"anticlockwise", {at(2, 1100, 1000), at(3, 1100, 900), at(4, 1200, 900)}, 4, -1, 50 * M_PI, 105},
      {"long way", {at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100)}, -4, -1, 150 * M_PI, 105},
  };
  for (const auto& c : cases) {
    Job job(c.points, {2, -3, c.ptEntry}, 0.0);
    job.parameters.offsets.horizontal = 5;
    job.run('a', 0, 1000, 50);
    auto stations = job.stations();
    // The start point and the stepped 0 (the curve begins the baseline), the
    // multiples of 50 on the arc, and the PT.
    int stepped = static_cast<int>(std::floor(c.arcLength / 50)) + 1;
    ASSERT_EQ(stations.size(), static_cast<std::size_t>(stepped + 2)) << c.name;
    EXPECT_EQ(stations[0], 0);
    EXPECT_NEAR(stations.back(), c.arcLength, 1e-9) << c.name;
    const double rpN = c.points[1].northing, rpE = c.points[1].easting;
    for (const auto& m : job.output.made) {
      EXPECT_TRUE(m.curveMode);
      EXPECT_NEAR(distanceFrom(m.point, rpN, rpE), c.offsetRadius, 1e-9) << c.name << " " << m.point.station;
      double turned = clockwiseTurn(m.point, rpN, rpE, 1100, 1000);
      EXPECT_NEAR(angleGap(turned, c.turn * m.point.station / 100), 0, 1e-12) << c.name << " " << m.point.station;
    }
    EXPECT_EQ(job.output.made.back().curveSide, c.turn) << c.name;
    EXPECT_DOUBLE_EQ(job.output.made.back().meanRadius, 100) << c.name;
  }
}

// A run that stops inside a curve leaves the walk there; the next run, by
// interval or by odd stations, goes on from it with the same points as a
// walk from the baseline's start.
TEST(CurveTraversal, ARunStoppedInsideACurveGoesOnWithTheSamePoints) {
  // North 100, a quarter turn to the right of radius 100 (157.08), east 100.
  const std::vector<FixturePoint> points = {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100),
                                            at(4, 1200, 1100), at(5, 1200, 1200)};
  const std::vector<std::int32_t> baseline = {1, 2, -3, 4, 5};
  auto samePoints = [](const Job& a, const Job& b) {
    ASSERT_EQ(a.output.made.size(), b.output.made.size());
    for (std::size_t i = 0; i < a.output.made.size(); ++i) {
      const StationPoint& p = a.output.made[i].point;
      const StationPoint& q = b.output.made[i].point;
      EXPECT_EQ(p.station, q.station);
      EXPECT_EQ(p.northing, q.northing) << p.station;
      EXPECT_EQ(p.easting, q.easting) << p.station;
    }
  };
  Job resumed(points, baseline);
  resumed.parameters.offsets.horizontal = 5;
  resumed.run('a', 0, 140, 20);
  ASSERT_EQ(resumed.stations().back(), 140);
  resumed.output.made.clear();
  resumed.run('a', 160, 300, 20);
  Job fresh(points, baseline);
  fresh.parameters.offsets.horizontal = 5;
  fresh.run('a', 160, 300, 20);
  EXPECT_EQ(resumed.stations().front(), 160);
  samePoints(resumed, fresh);

  Job oddResumed(points, baseline);
  oddResumed.odd(150);
  oddResumed.output.made.clear();
  oddResumed.odd(230);
  Job oddFresh(points, baseline);
  oddFresh.odd(230);
  EXPECT_EQ(oddResumed.stations(), std::vector<double>{230});
  samePoints(oddResumed, oddFresh);
}

TEST(CurveTraversal, AnOffsetReachingTheRadiusPointGivesNoPointsOnThatCurve) {
  // A tangent east to the PC at station 100, a curve of radius 100 turning
  // right (RP 3 to the south) or left (RP 5 to the north) to the PT at 100 + 50 pi,
  // then a tangent of 100.
  struct Case {
    const char* name;
    std::int32_t rp;
    double offset;
    bool refused;
  };
  const Case cases[] = {
      {"right turn, offset the radius to the right", -3, 100, true},
      {"right turn, past the radius point", -3, 150, true},
      {"right turn, just short of it", -3, 99.99, false},
      {"right turn, to the outside", -3, -150, false},
      {"left turn, past the radius point on the left", -5, -150, true},
      {"left turn, to the outside", -5, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool right = c.rp == -3;
    Job job({at(1, 1000, 900), at(2, 1000, 1000), at(3, 900, 1000), at(4, right ? 900 : 1100, 1100),
             at(5, 1100, 1000), at(6, right ? 800 : 1200, 1100)},
            {1, 2, c.rp, 4, 6});
    job.parameters.offsets.horizontal = c.offset;
    job.run('a', 0, far, 25);
    const double curveEnd = 100 + 50 * M_PI;
    int onCurve = 0;
    for (const auto& m : job.output.made) onCurve += m.curveMode;
    if (c.refused) {
      EXPECT_EQ(onCurve, 0);
      EXPECT_EQ(job.output.curvesPastRadiusPoint, std::vector<std::int32_t>{c.rp});
      // The tangents on both sides keep their points, stationed as before.
      EXPECT_EQ(job.stations().front(), 0);
      EXPECT_NEAR(job.stations().back(), curveEnd + 100, 1e-9);
    } else {
      EXPECT_GT(onCurve, 0);
      EXPECT_TRUE(job.output.curvesPastRadiusPoint.empty());
    }
  }
  // An odd station on such a curve: no point, and the output told.
  Job odd({at(1, 1000, 900), at(2, 1000, 1000), at(3, 900, 1000), at(4, 900, 1100)}, {1, 2, -3, 4});
  odd.parameters.offsets.horizontal = 450;
  odd.odd(150);
  EXPECT_TRUE(odd.output.made.empty());
  EXPECT_EQ(odd.output.curvesPastRadiusPoint, std::vector<std::int32_t>{-3});
}

// Points made along a baseline walked for its key points with offset 5.
std::vector<staking_testing::MadePoint> keyPoints(Job& job) {
  job.parameters.offsets.horizontal = 5;
  job.run('a', 0, far, 0);
  return job.output.made;
}

TEST(Junctions, TangentsWithinOneSecondOfArcMeetInOnePoint) {
  // 0.5 seconds of arc; and a straight line whose two azimuths straddle north
  // (1e-6 east of it, then 1e-6 west of it).
  Job slight({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1200, 1000.000242)}, {1, 2, 3});
  EXPECT_EQ(keyPoints(slight).size(), 3u);
  Job straddling({at(1, 1000, 1000), at(2, 1100, 1000.0001), at(3, 1200, 1000)}, {1, 2, 3});
  EXPECT_EQ(keyPoints(straddling).size(), 3u);
}

TEST(Junctions, AnAnglePointGetsTheEndOfOneTangentAndTheStartOfTheNext) {
  // North 100, then 30 degrees east of north.
  const double n3 = 1100 + 100 * std::cos(M_PI / 6), e3 = 1000 + 100 * std::sin(M_PI / 6);
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, n3, e3)}, {1, 2, 3});
  auto made = keyPoints(job);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[1].point.station, 100);
  EXPECT_EQ(made[2].point.station, 100);
  auto end = placeOnLine(made[1].point, 1000, 1000, 1100, 1000);
  EXPECT_NEAR(end.along, 100, 1e-9);
  EXPECT_NEAR(end.right, 5, 1e-9);
  auto start = placeOnLine(made[2].point, 1100, 1000, n3, e3);
  EXPECT_NEAR(start.along, 0, 1e-9);
  EXPECT_NEAR(start.right, 5, 1e-9);
  // With no offset the two would coincide: one point.
  Job onLine({at(1, 1000, 1000), at(2, 1100, 1000), at(3, n3, e3)}, {1, 2, 3});
  onLine.run('a', 0, far, 0);
  EXPECT_EQ(onLine.output.made.size(), 3u);
}

TEST(Junctions, CurvesThatContinueTheirTangentsMakeNoStartPoints) {
  // Tangent north, clockwise quarter to heading east, tangent east.
  Job tangential({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100),
                  at(5, 1200, 1200)},
                 {1, 2, -3, 4, 5});
  auto made = keyPoints(tangential);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_NEAR(made[2].point.station, 100 + 50 * M_PI, 1e-9);
  EXPECT_NEAR(made[2].point.northing, 1195, 1e-9);  // right of heading east is south
  EXPECT_NEAR(made[2].point.easting, 1100, 1e-9);
  EXPECT_NEAR(made[3].point.northing, 1195, 1e-9);
  EXPECT_NEAR(made[3].point.easting, 1200, 1e-9);

  // Reverse curves: clockwise to heading east, then anticlockwise to north.
  Job reverse({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100),
               at(5, 1300, 1100), at(6, 1300, 1200)},
              {1, 2, -3, 4, -5, 6});
  made = keyPoints(reverse);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_NEAR(made[3].point.station, 100 + 100 * M_PI, 1e-9);
  EXPECT_NEAR(made[3].point.northing, 1300, 1e-9);
  EXPECT_NEAR(made[3].point.easting, 1205, 1e-9);
}

TEST(Junctions, ACurveEndingAcrossNorthIntoItsTangentIsSmooth) {
  // Tangent west into a clockwise curve about N1000 E1000 that ends heading
  // 1e-6 east of north; the next tangent heads 1e-6 west of north.
  const double d = 1e-6;
  const double ptN = 1000 + 100 * std::sin(d), ptE = 1000 - 100 * std::cos(d);
  Job job({at(1, 900, 1100), at(2, 900, 1000), at(3, 1000, 1000), at(4, ptN, ptE),
           at(5, ptN + 100 * std::cos(d), ptE - 100 * std::sin(d))},
          {1, 2, -3, 4, 5});
  EXPECT_EQ(keyPoints(job).size(), 4u);
}

TEST(Junctions, ACurveNotTangentToItsTangentGetsItsOwnStartPoint) {
  // Radius point N1150 E1100: the arc leaves the PC N1100 E1000 at an angle
  // to the northward tangent, and ends heading east.
  const double radius = std::sqrt(50.0 * 50 + 100 * 100);
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1150, 1100), at(4, 1150 + radius, 1100),
           at(5, 1150 + radius, 1200)},
          {1, 2, -3, 4, 5});
  auto made = keyPoints(job);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[1].point.station, 100);
  EXPECT_FALSE(made[1].curveMode);
  EXPECT_NEAR(made[1].point.easting, 1005, 1e-9);
  EXPECT_EQ(made[2].point.station, 100);
  EXPECT_TRUE(made[2].curveMode);
  EXPECT_NEAR(distanceFrom(made[2].point, 1150, 1100), radius - 5, 1e-9);
  EXPECT_NEAR(angleGap(clockwiseTurn(made[2].point, 1150, 1100, 1100, 1000), 0), 0, 1e-12);
}

TEST(RoadlineWalk, EachCurveRunningTheShortWayGetsAMidCurvePoint) {
  for (std::int32_t ptEntry : {4, -4}) {
    Job job({at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100)}, {2, -3, ptEntry});
    job.midCurvePoints = true;
    job.run('a', 0, far, 0);
    if (ptEntry < 0) {
      ASSERT_EQ(job.output.made.size(), 2u);
      EXPECT_NEAR(job.output.made[1].point.station, 150 * M_PI, 1e-9);
      EXPECT_FALSE(job.output.made[1].midCurve);
      continue;
    }
    ASSERT_EQ(job.output.made.size(), 3u);
    const auto& mid = job.output.made[1];
    EXPECT_TRUE(mid.midCurve);
    EXPECT_NEAR(mid.point.station, 25 * M_PI, 1e-9);
    EXPECT_NEAR(distanceFrom(mid.point, 1100, 1100), 100, 1e-9);
    EXPECT_NEAR(clockwiseTurn(mid.point, 1100, 1100, 1100, 1000), M_PI / 4, 1e-12);
    EXPECT_FALSE(job.output.made[2].midCurve);
  }
}

TEST(ZeroLengthCurve, HasNoStationsOfItsOwnAndTheWalkGoesOn) {
  // PC and PT (points 2 and 4) at one place.
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1100, 1000), at(5, 1200, 1000)},
          {1, 2, -3, 4, 5});
  job.parameters.offsets.horizontal = 5;
  job.run('a', 0, 200, 10);
  auto made = job.output.made;
  // Tangent: 0, 0..100 by 10 and its end; the curve's end at 100; 110..200 and the end.
  ASSERT_EQ(made.size(), 24u);
  for (const auto& m : made) {
    EXPECT_TRUE(std::isfinite(m.point.northing) && std::isfinite(m.point.easting)) << m.point.station;
    auto place = placeOnLine(m.point, 1000, 1000, 1200, 1000);
    EXPECT_NEAR(place.along, m.point.station, 1e-9);
    EXPECT_NEAR(place.right, 5, 1e-9);
  }
  EXPECT_TRUE(made[12].curveMode);
  EXPECT_EQ(made[12].point.station, 100);

  // A baseline that begins with such a curve: an odd station at its PC.
  Job first({at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1100, 1000), at(5, 1200, 1000)}, {2, -3, 4, 5});
  first.odd(0);
  first.odd(50);
  ASSERT_EQ(first.output.made.size(), 2u);
  EXPECT_NEAR(first.output.made[0].point.northing, 1100, 1e-9);
  EXPECT_NEAR(first.output.made[0].point.easting, 1000, 1e-9);
  EXPECT_NEAR(first.output.made[1].point.northing, 1150, 1e-9);
}

// Every point a walk stakes at an offset lies where the element's
// point function puts it, to the last bit: the stepped stations by pointAt,
// the ends of the elements by endPointOf, the mid-curve point by
// midCurvePointOf.
TEST(StakedPoints, AreWhereTheElementsPutThem) {
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100), at(5, 1200, 1300)},
          {1, 2, -3, 4, 5}, 1000.0);
  job.parameters.offsets.horizontal = -3.5;
  job.midCurvePoints = true;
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

}  // namespace
}  // namespace routegen
