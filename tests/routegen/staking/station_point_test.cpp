// The point at a station and offset: position, description, and storing it
// in the coordinate file.
#include "routegen/staking/station_point.hpp"

#include <gtest/gtest.h>

#include "staking_job.hpp"

namespace routegen {
namespace {

using staking_testing::at;
using staking_testing::Job;
using testing_support::readBytes;
using testing_support::recordBytes;

// The sign is dropped, so 0.25 and -0.25 read alike. The doubles nearest 0.015 and 2.675 lie just
// below the half, and printing them straight to two decimals would give 0.01 and 2.67; here they
// count as halves, 1.5 and 267.5 hundredths, and go to 2 and 268.
TEST(OffsetText, TwoDecimalsWithHalvesToTheEvenHundredth) {
  struct Case {
    double offset;
    const char* text;
  } cases[] = {{0, "0.00"},       {0.25, "0.25"},   {-0.25, "0.25"},  {0.999, "1.00"},  {5, "5.00"},
               {12.5, "12.50"},   {100, "100.00"}, {-123.45, "123.45"}, {0.125, "0.12"}, {0.375, "0.38"},
               {2.125, "2.12"},   {2.375, "2.38"},  {0.015, "0.02"},  {2.675, "2.68"},  {0.05, "0.05"}};
  for (const auto& c : cases) EXPECT_EQ(offsetText(c.offset), c.text) << c.offset;
}

// The side stands in the letters, so the offset itself is unsigned; 0 counts as right.
TEST(StationDescription, StationSideAndOffset) {
  EXPECT_EQ(stationDescription(1234.56, 5), "12+34.56\\Rt5.00");
  EXPECT_EQ(stationDescription(300, -0.25), "3+00.00\\Lt0.25");
  EXPECT_EQ(stationDescription(300, 0), "3+00.00\\Rt0.00");
}

TEST(PointAt, OffsetAtRightAnglesOnATangentAndAlongTheRadiusOnACurve) {
  struct Case {
    bool curve;
    int side;
    double offset;
    double northing;
    double easting;
  } cases[] = {
      // Due north from N1000 E500, 20 along.
      {false, 1, 5, 1020, 505},
      {false, 1, -5, 1020, 495},
      // Radius point N1000 E500, direction north, radius 100, at the PC.
      {true, 1, 5, 1095, 500},
      {true, -1, 5, 1105, 500},
      {true, 1, -5, 1105, 500},
  };
  for (const auto& c : cases) {
    BaselineElement e;
    e.kind = c.curve ? ElementKind::curve : ElementKind::tangent;
    e.start = c.curve ? PlanePoint{1100, 500} : PlanePoint{1000, 500};
    e.radiusPoint = {1000, 500};
    e.direction = 0;
    // With side 1 a positive offset shortens the radius, 100 - 5 = 95; with side -1 it lengthens
    // it to 105. At the PC the radius runs due north, so only the northing shows it.
    e.curve = {100, 100, 50, c.side};
    e.length = c.curve ? 50 : 100;
    const PlanePoint p = pointAt(e, c.curve ? 0 : 20, c.offset);
    EXPECT_NEAR(p.northing, c.northing, 1e-9);
    EXPECT_NEAR(p.easting, c.easting, 1e-9);
  }
}

TEST(MakeStationPoint, PositionElevationAndDescription) {
  // The position comes in with the offset already applied: easting 495 must come out unchanged,
  // and -5 shows only as Lt5.00.
  const StationPoint p = makeStationPoint(1234.56, {1020, 495}, -5, Elevation{101.5, 0.01, true, 0.02});
  EXPECT_EQ(p.station, 1234.56);
  EXPECT_EQ(p.northing, 1020);
  EXPECT_EQ(p.easting, 495);
  EXPECT_EQ(p.elevation, 101.5);
  EXPECT_EQ(p.profile.grade, 0.01);
  EXPECT_TRUE(p.profile.onVerticalCurve);
  EXPECT_EQ(p.description.view(), "12+34.56\\Lt5.00");
}

TEST(StoreStationPoint, EachPointIsARecordAndAScreenLine) {
  Job job({at(1, 1000, 1000), at(2, 1100, 1000)}, {1, 2});
  job.storeNormally = true;
  job.parameters.offsets.horizontal = -5;
  // Steps at 0, 50 and 100 and the tangent's end at 100 again make four points, numbered 3 to 6
  // after the two of the fixture.
  job.run('a', 0, 100, 50);
  EXPECT_EQ(job.console.transcript(),
            "3  0+00.00\\Lt5.00\n4  0+50.00\\Lt5.00\n5  1+00.00\\Lt5.00\n6  1+00.00\\Lt5.00\n");
  EXPECT_EQ(job.parameters.nextPointNumber, 7);
  std::string bytes = readBytes(job.path);
  ASSERT_EQ(bytes.size(), 38u + 45 * 6);
  EXPECT_EQ(testing_support::int32At(bytes, 30), 6);
  // Point n lies at byte 38 + 45 x (n - 1), so point 4 is read at 38 + 45 x 3.
  EXPECT_EQ(bytes.substr(38 + 45 * 3, 45), recordBytes({4, 1050, 995, -9999, "0+50.00\\Lt5.00"}));
  EXPECT_EQ(bytes.substr(38 + 45 * 5, 45), recordBytes({6, 1100, 995, -9999, "1+00.00\\Lt5.00"}));
}

TEST(StoreStationPoint, LongDescriptionsAndPointsAtTheOrigin) {
  Job job({at(1, 1000, 1000)}, {});
  const Elevation none{std::nullopt, 0, false, 0};
  // 17 characters: the screen shows them all, the record keeps 16.
  StationPoint first = makeStationPoint(1234.56, {1000, 1000}, -123.45, none);
  job.storing.takePoint(first);
  // Northing and easting both 0: an empty record, yet the number is used.
  StationPoint origin = makeStationPoint(5, {0, 0}, 0, none);
  job.storing.takePoint(origin);
  EXPECT_EQ(job.console.transcript(), "2  12+34.56\\Lt123.45\n3  0+05.00\\Rt0.00\n");
  std::string bytes = readBytes(job.path);
  ASSERT_EQ(bytes.size(), 38u + 45 * 3);
  // The description takes the last 17 of a record's 45 bytes, from byte 28: 16 characters and a
  // closing zero, so the final 5 of 123.45 is cut off.
  EXPECT_EQ(bytes.substr(38 + 45, 28 + 17).substr(28), std::string("12+34.56\\Lt123.4") + '\0');
  EXPECT_EQ(testing_support::int32At(bytes, 38 + 45 * 2), -1);
  EXPECT_EQ(job.parameters.nextPointNumber, 4);
}

// The number in a point's line is counted on from the last one shown, also
// across a carry, and written afresh after a jump.
TEST(StoreStationPoint, LineNumbersAcrossCarriesAndJumps) {
  Job job({at(1, 1000, 1000)}, {});
  std::int32_t next = 8;
  // The store works on next itself, not on a copy: storeAs sets it before each point, and storing
  // leaves it one higher.
  PointStore store(job.report, job.road.coordinates, next);
  const StationPoint point = makeStationPoint(5, {1000, 1010}, 0, Elevation{std::nullopt, 0, false, 0});
  std::string expected;
  auto storeAs = [&](std::int32_t number) {
    next = number;
    store.store(PointSlot{}, point);
    expected += std::to_string(number) + "  0+05.00\\Rt0.00\n";
  };
  // 9 to 10 and 99 to 100 gain a digit, 1299 to 1300 carries through two nines, 11 to 99 and 8 to
  // 1299 jump ahead, and 101 to 7 jumps back.
  for (const std::int32_t number : {8, 9, 10, 11, 99, 100, 101, 7, 8, 1299, 1300}) storeAs(number);
  EXPECT_EQ(job.console.transcript(), expected);
  EXPECT_EQ(next, 1301);
}

}  // namespace
}  // namespace routegen
