// The three export files written by the real program in scripted mode: the
// Roadline file ("G"), the TDS point list ("T", "P") and the TDS road design
// file ("T", "R"), each compared byte for byte.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::readBytes;

std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string plusLine(const std::string& code) { return code + std::string(50, '+'); }

// Start-up with every default; the coordinate file's last point is 100, so
// the first new point is 101.
const std::string toMenu = e2e::startToMenu;

// The Roadline edge case: tangents 1-2-3, north then east.
TEST(ExportFiles, RoadlineOfTwoTangents) {
  Job job;
  job.writePoints({{1, 1000, 1000, 0, "A"}, {2, 1100, 1000, 0, "B"}, {3, 1100, 1100, 0, "C"}});
  job.writeText("ROAD.SEQ", "Baseline. 1 2 3\n");
  job.writeText("ROAD.PVI", "0,100,0\n1000,110,0\n");
  const auto before = readBytes(job.coordinates());
  const auto result = job.run(toMenu + "Groad.rl\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string expected = crlf({"15=ROAD.RL", "80=0.000", "37=1000.000", "38=1000.000", "80=100.000",
                                     "37=1100.000", "38=1000.000", "80=200.000", "37=1100.000", "38=1100.000"});
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RL")), expected);
  EXPECT_NE(result.output.find("\fEnter Roadline file name > road.rl\n\n\n15=ROAD.RL\n80=0.000\n37=1000.000\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(readBytes(job.coordinates()), before);
}

// A tangent north, then a clockwise quarter circle of radius 50 to the end;
// a horizontal offset of 5 is set at start-up and is still there afterwards.
TEST(ExportFiles, RoadlineEndingWithACurveAndTheOffsetKept) {
  Job job;
  job.writePoints({{1, 1000, 1000, 0, "A"}, {2, 1100, 1000, 0, "PC"}, {3, 1100, 1050, 0, "RP"},
                   {4, 1150, 1050, 0, "PT"}});
  job.writeText("ROAD.SEQ", "Baseline. 1 2 -3 4\n");
  job.writeText("ROAD.PVI", "0,100,0\n1000,110,0\n");
  const auto result = job.run("road\n1\n\nroad\n\n\n5\n\nGroad.rl\nCEE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RL")),
            crlf({"15=ROAD.RL", "80=0.000", "37=1000.000", "38=1000.000", "80=100.000", "37=1100.000",
                  "38=1000.000", "64=50.000", "80=139.270", "37=1135.355", "38=1014.645", "64=50.000",
                  "80=178.540", "37=1150.000", "38=1050.000", "80=178.540", "37=1150.000", "38=1050.000"}));
  const auto menu = result.output.rfind("PARAMETERS MENU");
  ASSERT_NE(menu, std::string::npos);
  EXPECT_NE(result.output.find("H - Horizontal offset\n    (default = 5)\n", menu), std::string::npos);
}

// The point list's worked example: a tangent east to the PC at 300, a
// clockwise curve of radius 200 through 45 degrees, a tangent to about 800.
void writePointListJob(Job& job) {
  const double h = 200 * std::sqrt(0.5);
  const double run = 342.92 * std::sqrt(0.5);
  job.writePoints({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 800, 1300, 0, "RP"},
                   {4, 800 + h, 1300 + h, 0, "PT"}, {5, 800 + h - run, 1300 + h + run, 0, "END"}},
                  100);
  job.writeText("ROAD.SEQ", "Baseline. 1 2 -3 4 5\n");
  job.writeText("ROAD.PVI", "0,100,0\n600,106,200\n1000,102,0\n");
}

TEST(ExportFiles, PointListWorkedExample) {
  Job job;
  writePointListJob(job);
  const auto result = job.run(toMenu + "TProad\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.PL5")),
            crlf({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104", "CR,104,105,-1,S,R,1,-1,0", "PT,106"}));
  EXPECT_NE(result.output.find("101  Baseline Point\n102  Baseline Point\n103  Baseline Point\n"
                               "104  Baseline Point\n105  Baseline Point\n106  Baseline Point\n"),
            std::string::npos)
      << result.output;
  // The points are in the coordinate file: record of point 106 holds its number.
  const auto bytes = readBytes(job.coordinates());
  EXPECT_EQ(testing_support::int32At(bytes, 30), 106);
  EXPECT_EQ(testing_support::int32At(bytes, 38 + 45 * 105), 106);
}

TEST(ExportFiles, PointListWithoutAProfile) {
  Job job;
  writePointListJob(job);
  // An empty answer at the PVI question: no profile.
  const auto result = job.run("road\n1\n\n\n\n\n\nTProad\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.PL5")), crlf({"PT,101", "PT,102", "CR,102,103,200,S,R,0,0,0", "PT,104"}));
}

TEST(ExportFiles, DeclinedOverwriteLeavesThePointListAlone) {
  Job job;
  writePointListJob(job);
  testing_support::writeBytes(job.folder.file("ROAD.PL5"), "old list\r\n");
  const auto before = readBytes(job.coordinates());
  const auto result = job.run(toMenu + "TProad\nN\nE");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("\a\fROAD.PL5 already exists.\nDo you wish to overwrite it? (Y/N)\n\f"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.PL5")), "old list\r\n");
  EXPECT_EQ(readBytes(job.coordinates()), before);
}

// The road design's worked example: 300 east, a clockwise quarter circle of
// radius 300, 300 south; profile and both superelevation sides.
void writeRoadDesignJob(Job& job) {
  job.writePoints({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 700, 1300, 0, "RP"},
                   {4, 700, 1600, 0, "PT"}, {5, 400, 1600, 0, "END"}},
                  100);
  job.writeText("ROAD.SEQ", "Baseline. 1 2 -3 4 5\n");
  job.writeText("ROAD.PVI", "0,100,0\n500,105,200\n1000,100,0\n");
  job.writeText("ROAD.SUP", "100,-0.02,1\n300,0.04,1\n800,0.04,1\n1000,-0.02,1\n0,-0.02,-1\n1000,-0.02,-1\n");
}

TEST(ExportFiles, RoadDesignWorkedExample) {
  Job job;
  writeRoadDesignJob(job);
  const auto result = job.run(toMenu + "TRroad\n E");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RD5")),
            crlf({plusLine("HR"), "HL,90.00000,300", "HC,90.00000,300,471.238898038469,R", "HL,180.00000,300",
                  plusLine("VR"), "VG,400,1", "VC,200,1,-1", plusLine("XR"), "RT,0,0,TDS_RT", plusLine("XL"),
                  "LT,0,0,TDS_LT", plusLine("SR"), "RS,1,00,3,00,-2,4,0", "RS,8,00,10,00,4,-2,0", plusLine("SL"),
                  "LS,0,0,10,00,-2,-2,0", plusLine("WR"), plusLine("WL")}));
  EXPECT_NE(result.output.find("\fTDS road design: ROAD.RD5\n\nStarting point:\n101  0+00.00\\Rt0.00\n\a\n"
                               "Record this starting point number.\nPress any key to continue.\n\n" +
                               plusLine("HR") + "\nHL,90.00000,300\n"),
            std::string::npos)
      << result.output;
}

TEST(ExportFiles, RoadDesignWithShortAndLongVerticalCurvesFromANegativeStart) {
  Job job;
  writeRoadDesignJob(job);
  job.writeText("ROAD.PVI", "-50,99.5,0\n400,104,100\n800,100,400\n1200,104,0\n");
  std::remove(job.folder.file("ROAD.SUP").c_str());
  // Start station -50 at the station question.
  const auto result = job.run("road\n1\n\nroad\n\n-50\n\n\nTRroad\n E");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RD5")),
            crlf({plusLine("HR"), "HL,90.00000,300", "HC,90.00000,300,471.238898038469,R", "HL,180.00000,300",
                  plusLine("VR"), "VG,400,1", "VC,100,1,-1", "VG,150,-1", "VC,400,-1,1", plusLine("XR"),
                  "RT,-0,-50,TDS_RT", plusLine("XL"), "LT,-0,-50,TDS_LT", plusLine("WR"), plusLine("WL")}));
}

}  // namespace
