// The Roadline export: records of the centre line, the radius lines and the
// repeated end of a final curve, and the file dialogue around them.
#include <gtest/gtest.h>

#include "export_job.hpp"
#include "routegen/exports/roadline.hpp"

namespace {

using exports_test::crlfLines;
using exports_test::Job;
using routegen::exportRoadline;

// Two tangents 1-2-3: north, then east.
void twoTangents(Job& job) {
  job.points({{1, 1000, 1000, 50, "A"}, {2, 1100, 1000, 50, "B"}, {3, 1100, 1100, 50, "C"}});
  job.baseline({1, 2, 3});
}

TEST(Roadline, TwoTangentsGiveTheirEndsAndNoRadius) {
  Job job;
  twoTangents(job);
  const auto before = testing_support::readBytes(job.folder.file("ROAD.cr5"));
  const std::string screen = job.run(exportRoadline, job.typed("road") + "\n");
  const std::string name = job.accepted("ROAD");
  const std::string expected = crlfLines({"15=" + name, "80=0.000", "37=1000.000", "38=1000.000", "80=100.000",
                                          "37=1100.000", "38=1000.000", "80=200.000", "37=1100.000",
                                          "38=1100.000"});
  EXPECT_EQ(job.contents("ROAD"), expected);
  // Every line is shown too, after the name question and its two empty lines.
  std::string shown;
  for (char c : expected)
    if (c != '\r') shown += c;
  EXPECT_EQ(screen, "\fEnter Roadline file name > " + job.typed("road") + "\n\n\n" + shown);
  // No point is stored and no number used.
  EXPECT_EQ(testing_support::readBytes(job.folder.file("ROAD.cr5")), before);
  EXPECT_EQ(job.parameters.nextPointNumber, 21);
}

// A tangent north from 1 to 2, then a quarter circle of radius 50 to 4.
struct FinalCurveCase {
  const char* name;
  double radiusEasting;  // radius point east of the PC: the curve turns clockwise
  std::vector<std::string> curveLines;
};

class RoadlineFinalCurve : public testing::TestWithParam<FinalCurveCase> {};

TEST_P(RoadlineFinalCurve, MidCurvePointThenThePtTwice) {
  const auto& c = GetParam();
  Job job;
  job.points({{1, 1000, 1000, 0, "A"}, {2, 1100, 1000, 0, "PC"}, {3, 1100, c.radiusEasting, 0, "RP"},
              {4, 1150, c.radiusEasting, 0, "PT"}});
  job.baseline({1, 2, -3, 4});
  job.run(exportRoadline, job.typed("curve.rl") + "\n");
  std::string expected = crlfLines({"15=" + job.accepted("CURVE.RL"), "80=0.000", "37=1000.000", "38=1000.000",
                                    "80=100.000", "37=1100.000", "38=1000.000"});
  for (const auto& line : c.curveLines) expected += line + "\r\n";
  EXPECT_EQ(job.contents("CURVE.RL"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RoadlineFinalCurve,
    testing::Values(FinalCurveCase{"clockwise", 1050,
                                   {"64=50.000", "80=139.270", "37=1135.355", "38=1014.645", "64=50.000",
                                    "80=178.540", "37=1150.000", "38=1050.000", "80=178.540", "37=1150.000",
                                    "38=1050.000"}},
                    FinalCurveCase{"counterclockwise", 950,
                                   {"64=-50.000", "80=139.270", "37=1135.355", "38=985.355", "64=-50.000",
                                    "80=178.540", "37=1150.000", "38=950.000", "80=178.540", "37=1150.000",
                                    "38=950.000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Roadline, BaselineBeginningWithALongWayCurve) {
  // PC west of the radius point, PT north of it; the negative PT sends the arc
  // the long way round (three quarters, turning the other way): no mid-curve
  // point, no radius line for the first record, the PT repeated.
  Job job;
  job.points({{1, 1000, 1000, 0, "PC"}, {2, 1000, 1050, 0, "RP"}, {3, 1050, 1050, 0, "PT"}});
  job.baseline({1, -2, -3});
  job.parameters.startStation = 500;
  job.run(exportRoadline, job.typed("long") + "\n");
  EXPECT_EQ(job.contents("LONG"),
            crlfLines({"15=" + job.accepted("LONG"), "80=500.000", "37=1000.000", "38=1000.000", "64=-50.000",
                       "80=735.619", "37=1050.000", "38=1050.000", "80=735.619", "37=1050.000", "38=1050.000"}));
}

TEST(Roadline, CurveBetweenTangentsHasItsMidPointAndNoRepeat) {
  Job job;
  job.points({{1, 1000, 1000, 0, "A"}, {2, 1100, 1000, 0, "PC"}, {3, 1100, 1050, 0, "RP"},
              {4, 1150, 1050, 0, "PT"}, {5, 1150, 1150, 0, "END"}});
  job.baseline({1, 2, -3, 4, 5});
  job.run(exportRoadline, job.typed("mid") + "\n");
  EXPECT_EQ(job.contents("MID"),
            crlfLines({"15=" + job.accepted("MID"), "80=0.000", "37=1000.000", "38=1000.000", "80=100.000",
                       "37=1100.000", "38=1000.000", "64=50.000", "80=139.270", "37=1135.355", "38=1014.645",
                       "64=50.000", "80=178.540", "37=1150.000", "38=1050.000", "80=278.540", "37=1150.000",
                       "38=1150.000"}));
}

TEST(Roadline, PointsLieOnTheCentreLineWhateverTheOffsetAndItComesBack) {
  Job job;
  twoTangents(job);
  job.parameters.offsets.horizontal = -7.5;
  job.parameters.horizontalOffsetText = "-7.5";
  job.run(exportRoadline, job.typed("road") + "\n");
  EXPECT_NE(job.contents("ROAD").find("80=100.000\r\n37=1100.000\r\n38=1000.000\r\n"), std::string::npos);
  EXPECT_EQ(job.parameters.offsets.horizontal, -7.5);
  EXPECT_EQ(job.parameters.horizontalOffsetText, "-7.5");
  EXPECT_TRUE(job.road.profile.inUse);
}

}  // namespace
