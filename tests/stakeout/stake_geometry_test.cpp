// The points stakeout stakes and the stations and offsets it finds, held
// against the road's geometry as the fixture works it out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "stakeout/check.hpp"
#include "stakeout/opened_job.hpp"
#include "stakeout/stake_points.hpp"
#include "stakeout/road_fixture.hpp"

namespace {

using namespace stakeout_testing;
using stakeout::OffsetRequest;

// Coordinates in the thousands are spaced about 1e-12 apart as doubles, so this leaves room for
// the rounding of several steps but not for a wrong formula.
constexpr double close = 1e-9;
const double root2 = std::sqrt(2.0);

std::unique_ptr<stakeout::OpenedJob> openRoad(const RoadJob& road, int line) {
  const stakeout::JobRequest request{road.file("ROAD.cr5"), line, line, line == 1 ? 1000.0 : 0.0,
                                     road.file("ROAD.PVI")};
  return std::make_unique<stakeout::OpenedJob>(request, stakeout::JobUse::read);
}

std::string stationText(double s) {
  // Rounding to whole hundredths comes before the split, so a carry reaches every part: 1199.999
  // becomes 120000 and reads 12+00.00. Stations must not be negative, or the remainders would be
  // too.
  const long cents = std::lround(s * 100);
  char text[32];
  std::snprintf(text, sizeof text, "%ld+%02ld.%02ld", cents / 10000, cents / 100 % 100, cents % 100);
  return text;
}

// The offsets of the stake and the elevation each gives above the profile.
struct Offset {
  const char* typed;
  double h;
  // A function of the station, because the superelevation changes along the road.
  double (*rise)(double s);
};
// A staked point's offsetIndex is used to index this table, so lineOneStake must request the
// offsets in this order. The third one falls 3.65 x 0.02 + 0.15 = 0.223 below the profile at every
// station.
const Offset offsets[] = {
    {"-5:S", -5, [](double s) { return 5 * superelevationAt(s, -5); }},
    {"0", 0, [](double) { return 0.0; }},
    {"3.65:-2%(3.65)-0.15", 3.65, [](double) { return 3.65 * -0.02 - 0.15; }},
    {"7.5:-2%", 7.5, [](double) { return 7.5 * -0.02; }},
};

stakeout::StakeRequest lineOneStake() {
  stakeout::StakeRequest request;
  request.from = 1000;
  // Beyond the end of the line at about 1655.58, so the walk runs through to the POE.
  request.to = 1700;
  request.every = 25;
  request.keyStations = true;
  for (const Offset& o : offsets) request.offsets.push_back(stakeout::offsetOf(o.typed));
  return request;
}

struct Staked {
  // The members are initialised in the order they stand in, and each needs those before it: the
  // files, the job opened on them, the request, then the points.
  RoadJob road;
  std::unique_ptr<stakeout::OpenedJob> job = openRoad(road, 1);
  stakeout::StakeRequest request = lineOneStake();
  std::vector<stakeout::StakedPoint> points = stakeout::stakePoints(*job, request);
};

// The second point of an offset at the angle point starts the tangent after it.
bool atTheAnglePoint(const stakeout::StakedPoint& p) { return std::abs(p.station - angle) < close; }

// Looks back for an earlier point at the angle with the same offset; if there is one, point i
// belongs to the second tangent. This relies on the earlier tangent's point coming first. Offset 0
// has a single point there, so it never counts as the second.
bool startsTheAngleTangent(const std::vector<stakeout::StakedPoint>& points, std::size_t i) {
  if (!atTheAnglePoint(points[i])) return false;
  for (std::size_t j = 0; j < i; ++j) {
    if (atTheAnglePoint(points[j]) && points[j].offsetIndex == points[i].offsetIndex) return true;
  }
  return false;
}

TEST(StakeGeometry, EveryOffsetLiesWhereTheRoadPutsItWithItsElevationAndDescription) {
  Staked s;
  ASSERT_FALSE(s.points.empty());
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const stakeout::StakedPoint& p = s.points[i];
    const Offset& o = offsets[p.offsetIndex];
    SCOPED_TRACE("station " + std::to_string(p.station) + " offset " + o.typed);
    Ground expected = lineOneAt(p.station, o.h);
    // lineOneAt gives the angle point on the tangent before it. On the south-east tangent the
    // right is south-west, so 7.5 right is 5.303 less in both northing and easting.
    if (startsTheAngleTangent(s.points, i)) expected = {4800 - o.h / root2, 2400 - o.h / root2};
    EXPECT_NEAR(p.northing, expected.northing, close);
    EXPECT_NEAR(p.easting, expected.easting, close);
    ASSERT_TRUE(p.elevation);
    EXPECT_NEAR(*p.elevation, profileAt(p.station) + o.rise(p.station), close);
    char offsetText[16];
    std::snprintf(offsetText, sizeof offsetText, "%.2f", std::abs(o.h));
    EXPECT_EQ(p.description, stationText(p.station) + (o.h < 0 ? "\\Lt" : "\\Rt") + offsetText);
    if (i > 0) {
      const stakeout::StakedPoint& q = s.points[i - 1];
      // Stations rise, and within one station the offsets follow the order of the request. Equal
      // indexes are allowed because an offset can have two points at one station, as at the PC.
      EXPECT_TRUE(q.station < p.station || (q.station == p.station && q.offsetIndex <= p.offsetIndex));
    }
  }
}

TEST(StakeGeometry, KeyStationsAreNamedAndGetTheirPointsAtEveryOffset) {
  Staked s;
  struct Key {
    double station;
    const char* kind;
    std::size_t perOffset;  // points of each offset (0 on the baseline, others off it)
    std::size_t offBaseline;
  };
  // 1150, 1200 and 1250 are multiples of 25 too, yet they get one point under the profile's name,
  // while the step at the PC and the element's end stay two. The high point lies where the grade
  // reaches zero, 0.02 x 100 / 0.03 = 66.67 after the BVC.
  const Key keys[] = {
      {1000, "POB", 1, 1},
      {1025, "interval", 1, 1},
      {pc, "PC", 2, 2},  // a stepped station on an element end: the step and the end
      {1150, "BVC", 1, 1},
      {1200, "PVI", 1, 1},
      {1150 + 0.02 * 100 / 0.03, "high point", 1, 1},
      {1250, "EVC", 1, 1},
      {prc, "PRC", 1, 1},
      {pt, "PT", 1, 1},
      {angle, "angle point", 1, 2},  // two junction points only off the baseline
      {poe, "POE", 1, 1},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.kind);
    std::map<std::size_t, std::size_t> count;
    for (const stakeout::StakedPoint& p : s.points) {
      if (std::abs(p.station - key.station) > 1e-9) continue;
      EXPECT_EQ(p.kind, key.kind);
      ++count[p.offsetIndex];
    }
    for (std::size_t k = 0; k < std::size(offsets); ++k) {
      // Indexing the map gives 0 for an offset that had no point, so a missing offset fails here
      // as well.
      EXPECT_EQ(count[k], offsets[k].h == 0 ? key.perOffset : key.offBaseline) << "offset " << offsets[k].typed;
    }
  }
}

TEST(StakeGeometry, ACurveOfMoreThanAHalfTurnIsStakedAllTheWayRound) {
  RoadJob road;
  const auto job = openRoad(road, 2);
  stakeout::StakeRequest request;
  request.every = 50;
  request.offsets = {stakeout::offsetOf("-2"), stakeout::offsetOf("3")};
  const auto points = stakeout::stakePoints(*job, request);
  // 0 twice (the start of a baseline that begins with a curve, and the first
  // step), 50, ..., 450, and the PT at 150 pi.
  ASSERT_EQ(points.size(), 2 * 12u);
  // Three quarters of a circle of radius 100 is 471.24 long. A half turn ends at 314.16, so the
  // steps from 350 on would land elsewhere if the shorter way round were taken.
  EXPECT_NEAR(points.back().station, 150 * pi, close);
  EXPECT_EQ(points.back().kind, "PT/POE");
  for (const stakeout::StakedPoint& p : points) {
    const Ground expected = lineTwoAt(p.station, request.offsets[p.offsetIndex].horizontal);
    EXPECT_NEAR(p.northing, expected.northing, close) << p.station;
    EXPECT_NEAR(p.easting, expected.easting, close) << p.station;
    EXPECT_FALSE(p.elevation);  // the profile begins at 1000
  }
}

// Staked points checked back: their stations and offsets within 1e-9 and on
// grade, but for a point on the inner side of the angle point, which lies
// nearer the other tangent and checks back on it.
TEST(StakeGeometry, StakedPointsCheckBackToTheirStationsAndOffsetsOnGrade) {
  Staked s;
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const stakeout::StakedPoint& p = s.points[i];
    const OffsetRequest& o = s.request.offsets[p.offsetIndex];
    SCOPED_TRACE("station " + std::to_string(p.station) + " offset " + o.horizontalText);
    const stakeout::CheckedPoint c = stakeout::checkPoint(*s.job, o.vertical, {p.northing, p.easting}, p.elevation);
    ASSERT_EQ(c.position.place, stakeout::Place::onBaseline);
    if (atTheAnglePoint(p) && o.horizontal > 0) {
      // Seen from the other tangent, the point lies h / root 2 to the right instead of h: 5.303
      // for 7.5. The first tangent's point falls that far beyond the angle, the second's that far
      // before it. The cut or fill is not compared, as the design is then taken at another
      // station.
      const double along = startsTheAngleTangent(s.points, i) ? -o.horizontal / root2 : o.horizontal / root2;
      EXPECT_NEAR(c.position.station, angle + along, close);
      EXPECT_NEAR(c.position.offset, o.horizontal / root2, close);
      continue;
    }
    EXPECT_NEAR(c.position.station, p.station, close);
    EXPECT_NEAR(c.position.offset, o.horizontal, close);
    ASSERT_TRUE(c.cutFill.has_value());
    EXPECT_NEAR(*c.cutFill, 0.0, close);
  }
  RoadJob road;
  const auto longWay = openRoad(road, 2);
  // Both ends of the curve are included, and 400 and 150 pi lie past the half turn.
  for (double station : {0.0, 100.0, 200.0, 300.0, 400.0, 150 * pi}) {
    for (double h : {-4.0, 6.5}) {
      const Ground g = lineTwoAt(station, h);
      const stakeout::CheckedPoint c = stakeout::checkPoint(*longWay, "0", {g.northing, g.easting}, std::nullopt);
      EXPECT_NEAR(c.position.station, station, close) << station;
      EXPECT_NEAR(c.position.offset, h, close) << station;
    }
  }
}

TEST(StakeGeometry, APointOffTheEndsOrOutsideTheAngleLiesAtTheNearestEnd) {
  RoadJob road;
  const auto job = openRoad(road, 1);
  struct Case {
    Ground at;
    stakeout::Place place;
    double station, offset, distance;
  };
  // Off the ends only the distance counts, so station and offset stay 0 there: 3 north and 4 west
  // of the start is 5 away. At the angle, 8 north and 6 east is 10 from the corner and nearest to
  // the corner itself, hence offset -10.
  const Case cases[] = {
      {{5000, 1990}, stakeout::Place::beforeStart, 0, 0, 10},
      {{5003, 1996}, stakeout::Place::beforeStart, 0, 0, 5},
      {{4700 - 6, 2500 + 8}, stakeout::Place::pastEnd, 0, 0, 10},
      // North-east of the angle point, on its outer side: its station, to the left.
      {{4800 + 8, 2400 + 6}, stakeout::Place::onBaseline, angle, -10, 0},
      // Just before the start, within the rounding of a point staked there.
      {{5000 - 2, 2000 - 1e-9}, stakeout::Place::onBaseline, 1000, 2, 0},
  };
  for (const Case& c : cases) {
    const stakeout::CheckedPoint checked = stakeout::checkPoint(*job, "0", {c.at.northing, c.at.easting}, 60.0);
    EXPECT_EQ(checked.position.place, c.place) << c.at.northing << " " << c.at.easting;
    if (c.place == stakeout::Place::onBaseline) {
      EXPECT_NEAR(checked.position.station, c.station, close);
      EXPECT_NEAR(checked.position.offset, c.offset, close);
      EXPECT_NEAR(*checked.cutFill, 60.0 - profileAt(c.station), close);
    } else {
      EXPECT_NEAR(checked.position.distance, c.distance, close);
      // Beyond the ends there is no design elevation, and so no cut or fill, although an elevation
      // was measured.
      EXPECT_FALSE(checked.design.has_value());
      EXPECT_FALSE(checked.cutFill.has_value());
    }
  }
}

TEST(StakeGeometry, TheDesignElevationTakesTheVerticalOffsetAtThePointsOwnOffset) {
  RoadJob road;
  const auto job = openRoad(road, 1);
  struct Case {
    double station, h;
    const char* vertical;
    double rise;
  };
  // A slope with its own distance ignores the point's offset: the fourth case falls 3.65 x 0.03 +
  // 0.15 = 0.2595, though the point is only 2.5 out. With S the rate at 1175 on the left is -0.02
  // + 0.06 x 175 / 700 = -0.005, which over 4 gives -0.02.
  const Case cases[] = {
      {1175, -4, "S", 4 * superelevationAt(1175, -4)},       // in the vertical curve, the left side
      {1400, 6, "S", 6 * superelevationAt(1400, 6)},         // on a curve, the right side
      {1050, 3, "-2%", 3 * -0.02},                           // on grade
      {1300, -2.5, "-3%(3.65)-0.15", 3.65 * -0.03 - 0.15},  // the slope over its own distance
      {1230, 1, "0.2", 0.2},
  };
  for (const Case& c : cases) {
    const Ground g = lineOneAt(c.station, c.h);
    const double design = profileAt(c.station) + c.rise;
    // The measured point lies 0.123 above the design, which reads as a cut; below it is a fill. A
    // difference that rounds to zero at four decimals gets neither letter nor sign.
    const stakeout::CheckedPoint checked =
        stakeout::checkPoint(*job, c.vertical, {g.northing, g.easting}, design + 0.123);
    ASSERT_TRUE(checked.design.has_value()) << c.vertical;
    EXPECT_NEAR(*checked.design, design, close) << c.vertical;
    EXPECT_EQ(stakeout::cutFillText(*checked.cutFill), "C 0.1230") << c.vertical;
  }
  EXPECT_EQ(stakeout::cutFillText(-0.045), "F 0.0450");
  EXPECT_EQ(stakeout::cutFillText(-1e-12), "0.0000");
}

TEST(StakeGeometry, TheMissIsSplitAlongAndAcrossTheRoad) {
  RoadJob road;
  const auto job = openRoad(road, 1);
  struct Case {
    double station, h;
    double ahead, right;  // the measured point's miss
  };
  // One case each on a tangent running east, on the right-hand curve and on the south-east
  // tangent, with misses of both signs.
  for (const Case& c : {Case{1050, 3, 0.02, 0.01}, Case{1200, -4, -0.03, 0.015}, Case{1560, 2, 0.01, -0.02}}) {
    const Ground staked = lineOneAt(c.station, c.h);
    const Ground moved = lineOneAt(c.station + 1e-6, c.h);  // a step along the road, for its direction
    const double dn = (moved.northing - staked.northing) / 1e-6, de = (moved.easting - staked.easting) / 1e-6;
    const double length = std::hypot(dn, de), un = dn / length, ue = de / length;
    const routegen::PointRecord stakedPoint{1, staked.northing, staked.easting, 50, ""};
    // Ahead is (un, ue) and right is that turned a quarter clockwise, (-ue, un). Going due east, a
    // miss to the right lowers the northing.
    const routegen::PointRecord measured{1, staked.northing + c.ahead * un - c.right * ue,
                                         staked.easting + c.ahead * ue + c.right * un, 50.01, ""};
    const stakeout::Miss miss = stakeout::missOf(*job, measured, stakedPoint);
    // Looser than the horizontal check, because the direction comes from a step of 1e-6: rounding
    // of 1e-12 in the coordinates turns it by about 1e-6, which over a miss of 0.03 is 3e-8. The
    // length of the miss does not depend on the direction.
    EXPECT_NEAR(miss.along, c.ahead, 1e-7) << c.station;
    EXPECT_NEAR(miss.across, c.right, 1e-7) << c.station;
    EXPECT_NEAR(miss.horizontal, std::hypot(c.ahead, c.right), 1e-9) << c.station;
    EXPECT_NEAR(*miss.dz, 0.01, 1e-9);
  }
}

}  // namespace
