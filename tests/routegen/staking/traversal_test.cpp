// Staking along tangents: stations stepped by the interval, element ends,
// odd stations, walks that go on from the last, the ends of the list and the
// faults of the baseline.
#include "routegen/staking/stake.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "staking_job.hpp"

namespace routegen {
namespace {

using staking_testing::at;
using staking_testing::FixturePoint;
using staking_testing::expectFault;
using staking_testing::Job;
using staking_testing::placeOnLine;

// One tangent due north, 100 long, from station 1000.
Job northTangent() { return Job({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2}, 1000.0); }

TEST(TangentTraversal, IntervalStepsAndTheEndPoint) {
  Job job({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2}, 1000.0);
  job.parameters.offsets.horizontal = 5;
  job.run('a', 990, 1100, 25);
  // The stepped 1100 falls on the tangent's end, which gets its own point too.
  EXPECT_EQ(job.stations(), (std::vector<double>{1000, 1025, 1050, 1075, 1100, 1100}));
  for (const auto& m : job.output.made) {
    auto place = placeOnLine(m.point, 1000, 1000, 1100, 1000);
    EXPECT_NEAR(place.along, m.point.station - 1000, 1e-9);
    EXPECT_NEAR(place.right, 5.0, 1e-9);
    EXPECT_FALSE(m.curveMode);
  }
  EXPECT_EQ(job.output.made[1].point.description.view(), "10+25.00\\Rt5.00");
}

TEST(TangentTraversal, IntervalZeroGivesTheKeyPointsOnly) {
  Job job({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2}, 1000.0);
  job.run('a', 1000, 1100, 0);
  EXPECT_EQ(job.stations(), (std::vector<double>{1000, 1100}));
}

TEST(TangentTraversal, EachQuadrantPutsTheOffsetToTheRight) {
  // From N1000 E1000 to each diagonal neighbour, 141.42 long; both offsets.
  const double ends[][2] = {{1100, 1100}, {900, 1100}, {900, 900}, {1100, 900}};
  for (const auto& end : ends) {
    for (double offset : {7.5, -7.5}) {
      Job job({at(1, 1000, 1000), at(2, end[0], end[1])}, {1, 2}, 0.0);
      job.parameters.offsets.horizontal = offset;
      job.run('a', 0, 200, 20);
      // The start point, 20 to 140, and the end point at 141.42.
      ASSERT_EQ(job.output.made.size(), 9u) << end[0] << " " << end[1];
      for (const auto& m : job.output.made) {
        auto place = placeOnLine(m.point, 1000, 1000, end[0], end[1]);
        EXPECT_NEAR(place.along, m.point.station, 1e-9);
        EXPECT_NEAR(place.right, offset, 1e-9);
      }
    }
  }
}

TEST(TangentTraversal, StationsBeforeTheStartStillGiveTheStartPoint) {
  Job job = northTangent();
  job.run('a', 900, 950, 10);
  EXPECT_EQ(job.stations(), (std::vector<double>{1000}));
}

TEST(TangentTraversal, IntervalsThatAreNotBinaryFractionsNeitherRepeatNorSkip) {
  struct Case {
    double interval;
    double last;
    int count;
  } cases[] = {{0.01, 1, 101}, {0.1, 1, 11}, {0.29, 2, 7}, {0.3, 0.9, 4}, {0.07, 0.75, 11}};
  for (const auto& c : cases) {
    Job job({at(1, 1000, 1000), at(2, 1002.5, 1000)}, {1, 2}, 0.0);
    job.run('a', 0, c.last, c.interval);
    auto stations = job.stations();
    // The start point at 0, then the stepped stations.
    ASSERT_EQ(stations.size(), static_cast<std::size_t>(c.count)) << c.interval;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_NEAR(stations[i], i * c.interval, 1e-12) << c.interval << " #" << i;
    }
  }
}

// The stations of a run by the rule they follow, worked out at every station
// from the quotient: each next station is the first multiple k x interval
// beyond the one before, and a station is taken when it is a multiple.
std::vector<double> stationsByTheQuotient(double first, double last, double interval) {
  auto isMultiple = [&](double s) {
    const double q = s / interval;
    return q == std::floor(q) || s == std::nearbyint(q) * interval;
  };
  auto nextMultiple = [&](double s) {
    const double whole = std::floor(s / interval);
    for (int j = 1;; ++j) {
      if ((whole + j) * interval > s) return (whole + j) * interval;
    }
  };
  std::vector<double> stations;
  for (double s = first; s <= last;) {
    if (!isMultiple(s)) {
      s = nextMultiple(s);
      continue;
    }
    stations.push_back(s);
    s = nextMultiple(s);
  }
  return stations;
}

// A long run steps along the interval's grid without dividing at every
// station; its stations are those the quotient gives, digit for digit, for
// awkward intervals, far stations and first stations off the grid.
TEST(TangentTraversal, LongRunsGiveTheStationsTheQuotientGives) {
  struct Case {
    double first;
    double interval;
  } cases[] = {{0, 0.01}, {0.005, 0.29}, {1000.123, 0.07}, {250000.5, 1.0 / 3}, {987654.321, 0.3}, {12.5, 12.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << " interval " << c.interval);
    const double last = c.first + 3000 * c.interval;
    Job job({at(1, 1000, 1000), at(2, 1000 + 1e6 + 1000, 1000)}, {1, 2}, -1.0);
    job.run('a', c.first, last, c.interval);
    EXPECT_EQ(job.stations(), stationsByTheQuotient(c.first, last, c.interval));
  }
}

TEST(TangentTraversal, ExactStepsFallOnTheWholeMultiples) {
  // 12.5 is exact in binary: the stations are the exact multiples.
  Job job({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2}, 1010.0);
  job.run('a', 1010, 1060, 12.5);
  EXPECT_EQ(job.stations(), (std::vector<double>{1010, 1012.5, 1025, 1037.5, 1050}));
}

// A range that begins off the interval's grid begins at the first multiple
// after its first station; the baseline's start lies before the range and
// gets no point.
TEST(TangentTraversal, AFirstStationOffTheGridBeginsAtTheNextMultiple) {
  Job job = northTangent();
  job.run('a', 1007, 1100, 25);
  EXPECT_EQ(job.stations(), (std::vector<double>{1025, 1050, 1075, 1100, 1100}));
  Job onGrid = northTangent();
  onGrid.run('a', 1030.5, 1060, 0.5);
  EXPECT_EQ(onGrid.stations().front(), 1030.5);
}

// An interval far below the precision of the stations still moves the walk
// on, one representable station at a time, and the run ends.
TEST(TangentTraversal, AnIntervalBelowTheStationsPrecisionStepsToTheNextStation) {
  Job job = northTangent();
  const double up = 2000;
  const double s1 = std::nextafter(1000.0, up), s2 = std::nextafter(s1, up), s3 = std::nextafter(s2, up);
  job.run('a', 1000, s3, 1e-15);
  EXPECT_EQ(job.stations(), (std::vector<double>{1000, s1, s2, s3}));
}

TEST(TangentTraversal, SuccessiveRangesGoOnAlongTheRoad) {
  const std::vector<FixturePoint> points = {at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100)};
  Job job(points, {1, 2, 3}, 0.0);
  job.parameters.offsets.horizontal = 2;
  job.run('a', 0, 150, 50);
  EXPECT_EQ(job.stations(), (std::vector<double>{0, 50, 100, 100, 100, 150}));
  // Stopped inside the second tangent: the next range goes on in it, and
  // gives what a walk from the start gives.
  job.output.made.clear();
  job.run('a', 175, 250, 25);
  EXPECT_EQ(job.stations(), (std::vector<double>{175, 200, 200}));
  Job fresh(points, {1, 2, 3}, 0.0);
  fresh.parameters.offsets.horizontal = 2;
  fresh.run('a', 175, 250, 25);
  ASSERT_EQ(fresh.output.made.size(), job.output.made.size());
  for (std::size_t i = 0; i < fresh.output.made.size(); ++i) {
    EXPECT_EQ(job.output.made[i].point.northing, fresh.output.made[i].point.northing);
    EXPECT_EQ(job.output.made[i].point.easting, fresh.output.made[i].point.easting);
  }
}

TEST(OddStations, MadeOnTheEarlierElementAtAJunction) {
  // North 100, then east 100: at the junction the offset is taken at right
  // angles to the northward tangent.
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100)}, {1, 2, 3}, 0.0);
  job.parameters.offsets.horizontal = 5;
  job.odd(100);
  ASSERT_EQ(job.output.made.size(), 1u);
  EXPECT_NEAR(job.output.made[0].point.northing, 1100, 1e-9);
  EXPECT_NEAR(job.output.made[0].point.easting, 1005, 1e-9);
}

TEST(OddStations, StationsAheadGoOnAndStationsBehindStartAgain) {
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100), at(4, 1200, 1100)}, {1, 2, 3, 4}, 0.0);
  job.odd(150);
  job.odd(250);
  job.odd(50);  // behind: the walk starts again from the first element
  job.odd(150);
  EXPECT_EQ(job.stations(), (std::vector<double>{150, 250, 50, 150}));
  EXPECT_NEAR(job.output.made[0].point.northing, 1100, 1e-9);
  EXPECT_NEAR(job.output.made[0].point.easting, 1050, 1e-9);
  EXPECT_NEAR(job.output.made[1].point.northing, 1150, 1e-9);
  EXPECT_NEAR(job.output.made[1].point.easting, 1100, 1e-9);
  EXPECT_NEAR(job.output.made[2].point.northing, 1050, 1e-9);
  EXPECT_NEAR(job.output.made[2].point.easting, 1000, 1e-9);
  EXPECT_EQ(job.output.made[3].point.easting, job.output.made[0].point.easting);
  EXPECT_TRUE(job.output.outOfRange.empty());
}

TEST(OddStations, OutOfRangeBeforeTheStartAndBeyondTheEnd) {
  for (const double station : {990.0, 1100.01}) {
    Job job = northTangent();
    job.odd(station);
    EXPECT_TRUE(job.output.made.empty());
    EXPECT_EQ(job.output.outOfRange, (std::vector<double>{station}));
  }
  Job inRange = northTangent();
  inRange.odd(1100);
  EXPECT_EQ(inRange.stations(), (std::vector<double>{1100}));
  EXPECT_TRUE(inRange.output.outOfRange.empty());
}

TEST(ListEnds, EntriesAfterTheClosingZeroAreNoBaseline) {
  // A lone "-" in the sequence file leaves a 0 with entries after it.
  Job job({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1200, 1000), at(4, 1300, 1000)}, {1, 2, 0, 3, 4}, 0.0);
  job.odd(150);
  job.odd(160);
  EXPECT_TRUE(job.output.made.empty());
  EXPECT_EQ(job.output.outOfRange, (std::vector<double>{150, 160}));
  // From beyond the end, a walk to the last station gives nothing; the
  // stations on the baseline are still staked.
  job.run('a', 120, 99999999, 0);
  EXPECT_TRUE(job.output.made.empty());
  job.odd(40);
  EXPECT_EQ(job.stations(), (std::vector<double>{40}));
}

TEST(ListEnds, AFullListOf200EntriesEndsAtItsLastEntry) {
  std::vector<FixturePoint> points;
  std::vector<std::int32_t> entries;
  for (int i = 1; i <= 200; ++i) {
    points.push_back(at(i, 1000 + 10 * i, 1000));
    entries.push_back(i);
  }
  Job job(points, entries, 0.0);
  job.run('a', 0, 99999999, 0);
  // The start point and the end of each of the 199 tangents.
  EXPECT_EQ(job.output.made.size(), 200u);
  EXPECT_NEAR(job.output.made.back().point.northing, 3000, 1e-9);
  job.odd(99999);
  EXPECT_EQ(job.output.made.size(), 200u);
  EXPECT_EQ(job.output.outOfRange, (std::vector<double>{99999}));
}

// A fault of the baseline is met where the walk gets to it, after the points
// before it.
TEST(Faults, AreThrownWhereTheWalkMeetsThem) {
  Job startsWithRadiusPoint({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1000, 1100)}, {-1, 2, 3});
  expectFault([&] { startsWithRadiusPoint.run('a', 0, 100, 10); }, RadiusPointFirst{});

  Job noPt({at(1, 1000, 1000), at(2, 1100, 1000), at(3, 1100, 1100)}, {1, 2, -3});
  expectFault([&] { noPt.run('a', 0, 500, 10); }, CurveWithoutPt{-3});
  EXPECT_EQ(noPt.output.made.size(), 12u);  // the tangent's points before the fault

  Job missing({at(1, 1000, 1000), at(2, 1100, 1000), at(4, 1100, 1100)}, {1, 2, 3, 4});
  expectFault([&] { missing.run('a', 0, 500, 50); }, UnusedBaselinePoint{3});
  EXPECT_EQ(missing.stations(), (std::vector<double>{0, 50, 100, 100}));

  // Radius point N1000 E1000, PC N1100 E1000, PT N1000 E1100.02.
  Job radii({at(1, 1200, 1000), at(2, 1100, 1000), at(3, 1000, 1000), at(4, 1000, 1100.02)}, {1, 2, -3, 4});
  expectFault([&] { radii.run('a', 0, 500, 50); }, RadiiDoNotMatch{2, -3, 4});

  // A walk that stops before the fault meets none; nor does an odd station
  // out of range before the start.
  Job before({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2, 9});
  before.run('a', 0, 60, 20);
  before.odd(-5);
  EXPECT_EQ(before.stations(), (std::vector<double>{0, 20, 40, 60}));
  expectFault([&] { before.odd(150); }, UnusedBaselinePoint{9});
}

}  // namespace
}  // namespace routegen
