// The A and O commands end to end: the new records in the coordinate file,
// byte for byte, the point-number dialogues and the fatal stops.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::FixturePoint;
using testing_support::int32At;
using testing_support::readBytes;
using testing_support::recordBytes;

std::string recordOf(const std::string& file, int number) {
  return file.substr(38 + 45 * static_cast<std::size_t>(number - 1), 45);
}

// The straight road runs due east from N 1000 E 1000 with the profile
// 100 + 0.01 x station, so a point at station s on the baseline lies at
// E 1000 + s with elevation 100 + s / 100.
FixturePoint onStraightRoad(int number, double station, const std::string& description) {
  return {number, 1000, 1000 + station, 100 + station * (10.0 / 1000.0), description};
}

TEST(Staking, AnARunStoresEveryStationAndTheElementEnds) {
  Job job;
  job.writeStraightRoad();
  const std::string before = readBytes(job.coordinates());
  const auto result = job.run(e2e::startToMenu + "A50\n0\n200\n\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string after = readBytes(job.coordinates());
  // 0, 50 and 100 on the first tangent, its end at 100 again, then 150, 200.
  const double stations[] = {0, 50, 100, 100, 150, 200};
  ASSERT_EQ(after.size(), 38 + 45u * 11);
  for (int i = 0; i < 6; ++i) {
    const double s = stations[i];
    const std::string text = std::to_string(static_cast<int>(s) / 100) + "+" +
                             (static_cast<int>(s) % 100 < 10 ? "0" : "") + std::to_string(static_cast<int>(s) % 100) + ".00";
    EXPECT_EQ(recordOf(after, 6 + i), recordBytes(onStraightRoad(6 + i, s, text + "\\Rt0.00"))) << "point " << 6 + i;
    EXPECT_NE(result.output.find(std::to_string(6 + i) + "  " + text + "\\Rt0.00\n"), std::string::npos);
  }
  EXPECT_EQ(int32At(after, 30), 11);
  EXPECT_EQ(after.substr(0, 30), before.substr(0, 30));
  EXPECT_EQ(after.substr(34, 4), before.substr(34, 4));
  EXPECT_EQ(after.substr(0, 38 + 45 * 5).substr(38), before.substr(38));
}

TEST(Staking, AnORunStakesEachTypedStationToTheLeft) {
  Job job;
  job.writeStraightRoad();
  const auto result = job.run("road\n1\n\nroad\n\n\n-5\n\nO150\n50\n12+50\n\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string after = readBytes(job.coordinates());
  EXPECT_EQ(recordOf(after, 6), recordBytes({6, 1005, 1150, 101.5, "1+50.00\\Lt5.00"}));
  EXPECT_EQ(recordOf(after, 7), recordBytes({7, 1005, 1050, 100.5, "0+50.00\\Lt5.00"}));
  EXPECT_NE(result.output.find("\a\n12+50 is an invalid station.\n"), std::string::npos);
}

TEST(Staking, OddStationsOffTheBaselineAreOutOfRange) {
  Job job;
  job.writeStraightRoad();
  const auto result = job.run(e2e::startToMenu + "O-20\nx400\ny\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("\a\f-0-20.00 is out of range.\n\nPress any key to continue.\n"), std::string::npos);
  EXPECT_NE(result.output.find("\a\f4+00.00 is out of range.\n\nPress any key to continue.\n"), std::string::npos);
  EXPECT_EQ(readBytes(job.coordinates()).size(), 38 + 45u * 5);
}

TEST(Staking, AnOccupiedNumberIsSearchedPast) {
  Job job;
  auto points = e2e::straightRoadPoints();
  points.push_back({4, 900, 900, 99, "BM"});
  job.writePoints(points);
  job.writeText("ROAD.SEQ", "Baseline. 1 2 3\n");
  job.writeText("ROAD.PVI", "0,100,0\n1000,110,0\n");
  // Next point 2 is taken: "S", then Enter searches from 3 and takes 5.
  const auto result = job.run("road\n1\n\nroad\n2\n\n\n\nO10\nS\n\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("\a\fPoint #2 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n"
                               "\fEnter first point number in search >\n(default = 3)\n"),
            std::string::npos)
      << result.output;
  const std::string after = readBytes(job.coordinates());
  EXPECT_EQ(recordOf(after, 5), recordBytes(onStraightRoad(5, 10, "0+10.00\\Rt0.00")));
  EXPECT_EQ(recordOf(after, 4), recordBytes(points[3]));
}

TEST(Staking, ANumberFarBeyondTheEndIsConfirmedAndTheGapFilled) {
  Job job;
  job.writeStraightRoad();
  const auto declined = job.run("road\n1\n\nroad\n60\n\n\n\nO10\nN7\nE");
  EXPECT_NE(declined.output.find("\f\aPoint #60 is 55 greater\nthan end of file.\n\nDo you wish to proceed? (Y/N)\n"),
            std::string::npos)
      << declined.output;
  EXPECT_NE(declined.output.find("Enter first new point number >"), std::string::npos);
  std::string after = readBytes(job.coordinates());
  EXPECT_EQ(after.size(), 38 + 45u * 7);
  EXPECT_EQ(int32At(after, 30), 7);

  const auto accepted = job.run("road\n1\n\nroad\n60\n\n\n\nO10\ny\nE");
  ASSERT_EQ(accepted.status, 0) << accepted.output;
  after = readBytes(job.coordinates());
  ASSERT_EQ(after.size(), 38 + 45u * 60);
  EXPECT_EQ(int32At(after, 30), 60);
  // Gap records carry the blank description: sixteen blanks and a zero byte.
  for (int n = 8; n < 60; ++n) EXPECT_EQ(recordOf(after, n), recordBytes({-1, 0, 0, -9999, std::string(16, ' ')})) << n;
  EXPECT_EQ(recordOf(after, 60), recordBytes(onStraightRoad(60, 10, "0+10.00\\Rt0.00")));
}

// Digits enough to overflow a double are no station: refused at the station
// questions and ignored at the start-station question, so that no run can
// stake points at an infinite station without end.
TEST(Staking, StationsTooLargeForANumberAreRefused) {
  Job job;
  job.writeStraightRoad();
  const std::string huge = "1" + std::string(400, '0');
  const auto result = job.run("road\n1\n\nroad\n\n" + huge + "\n\n\nA25\n0\n" + huge + "\n\nO" + huge + "\n\nCeE");
  ASSERT_EQ(result.status, 0) << result.output.substr(0, 2000);
  EXPECT_NE(result.output.find("\a\n" + huge + " is not a valid station.\n"), std::string::npos);
  EXPECT_NE(result.output.find("\a\n" + huge + " is an invalid station.\n"), std::string::npos);
  EXPECT_NE(result.output.find("S - Station of first baseline point\n    (default = 0+00.00)\n"), std::string::npos);
  EXPECT_EQ(readBytes(job.coordinates()).size(), 38 + 45u * 5);
}

struct FatalCase {
  const char* name;
  const char* sequence;
  std::vector<FixturePoint> extraPoints;
  const char* screen;
  int pointsBefore;  // points staked (from number 6) before the stop
};

class FatalStops : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalStops, StopWithTheirScreenAndKeepEveryRecordWritten) {
  const FatalCase& c = GetParam();
  Job job;
  auto points = e2e::straightRoadPoints();
  points.insert(points.end(), c.extraPoints.begin(), c.extraPoints.end());
  job.writePoints(points, 12);
  job.writeText("ROAD.SEQ", c.sequence);
  const auto result = job.run("road\n1\n\n\n\n\n\nA50\n0\n1000\n");
  EXPECT_EQ(result.status, 1) << result.output;
  const std::string screen = c.screen;
  ASSERT_GE(result.output.size(), screen.size());
  EXPECT_EQ(result.output.substr(result.output.size() - screen.size()), screen);
  const std::string after = readBytes(job.coordinates());
  EXPECT_EQ(after.size(), 38 + 45u * (12 + c.pointsBefore));
  EXPECT_EQ(int32At(after, 30), 12 + c.pointsBefore);
  for (int i = 0; i < c.pointsBefore; ++i) EXPECT_EQ(int32At(after, 38 + 45 * (12 + i)), 13 + i);
}

INSTANTIATE_TEST_SUITE_P(
    Staking, FatalStops,
    ::testing::Values(
        FatalCase{"UnusedPoint", "Baseline. 1 2 4\n", {}, "\f\aERROR!\n\n 4 is an unused point.\n", 4},
        FatalCase{"RadiusPointFirst", "Baseline. -1 2 3\n", {}, "\fBaseline cannot begin with a radius point.\n", 0},
        FatalCase{"CurveWithoutPt", "Baseline. 1 2 -5\n", {{5, 900, 1100, 0, "RP"}}, "\fCurve with RP -5 has no PT.\n", 4},
        // RP point 1 at N1000 E1000, PC N1100 E1000, PT N1000 E1100.02: the
        // radii differ by 0.01999999999998181, just above the tolerance.
        FatalCase{"RadiiDoNotMatch", "Baseline. 7 -1 8\n",
                  {{7, 1100, 1000, 0, "PC"}, {8, 1000, 1100.02, 0, "PT"}},
                  "\fRadii do not match>\n 7  -1   8\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
