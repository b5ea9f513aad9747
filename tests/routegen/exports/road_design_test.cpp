// The TDS menu and the road design file: the starting point, the horizontal,
// vertical, template and superelevation sections.
#include <gtest/gtest.h>

#include "common/files/text_file.hpp"
#include "export_job.hpp"
#include "routegen/exports/road_design.hpp"

namespace {

using exports_test::crlfLines;
using exports_test::Job;
using exports_test::plusLine;
using exports_test::Pvi;
using exports_test::SuperelevationEntry;
using routegen::exportRoadDesign;

// Baseline 1, 2, -3, 4, 5: 300 due east, a clockwise quarter circle of radius
// 300, 300 due south.
void worked(Job& job) {
  // The radius point is 300 south of the PC and 300 west of the PT, so the arc is 300 * pi / 2 =
  // 471.24 long. The road therefore ends near station 1071.24, past the last profile and
  // superelevation station used with it (1000).
  job.points({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 700, 1300, 0, "RP"}, {4, 700, 1600, 0, "PT"},
              {5, 400, 1600, 0, "END"}},
             100);
  // The negative entry marks point 3 as a radius point, so the road passes round it and not
  // through it.
  job.baseline({1, 2, -3, 4, 5});
  job.parameters.nextPointNumber = 101;
}

// The grade is 1 percent up to station 500 and 1 percent down after it. The curve length of 200 is
// centred on its entry, so the vertical curve runs from 400 to 600.
const std::vector<Pvi> workedProfile = {{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}};

// The lines of a file without their CR LF.
std::vector<std::string> linesOf(const std::string& contents) { return files::splitLines(contents); }

// The record lines of one section: those after its section line, up to the next.
std::vector<std::string> section(const std::string& contents, const std::string& code) {
  // The result is empty both for a section without records and for a section that is absent. A
  // test that must tell these apart has to look for the section line itself.
  std::vector<std::string> records;
  bool inside = false;
  for (const auto& line : linesOf(contents)) {
    // A section line is the two-letter code and 50 plus signs, 52 characters in all, as plusLine
    // builds it. Checking the length as well keeps a record from being taken for one.
    const bool sectionStart = line.size() == 52 && line.substr(2) == std::string(50, '+');
    if (sectionStart) {
      // The next section line ends the wanted section, whatever its code, so a later section with
      // the same code would not be added.
      if (inside) break;
      inside = line.substr(0, 2) == code;
    } else if (inside) {
      records.push_back(line);
    }
  }
  return records;
}

using Lines = std::vector<std::string>;

// The right side has four superelevation entries but two RS records: the stretch from 300 to 800
// keeps the rate 4 and gets none, while the changes from 100 to 300 and from 800 to 1000 each get
// one. The profile's final tangent, from 600 on, has no VG record either. Rates of 0.04 appear as
// percent, and station 800 as the pair 8,00.
TEST(RoadDesign, WorkedExampleWritesTheWholeFileAndShowsIt) {
  Job job;
  worked(job);
  job.profile(workedProfile);
  job.superelevation({{100, -0.02}, {300, 0.04}, {800, 0.04}, {1000, -0.02}}, {{0, -0.02}, {1000, -0.02}});
  // The space after the file name answers the key wait that follows the starting point number.
  const std::string screen = job.run(exportRoadDesign, job.typed("road") + "\n ");
  const std::string expected =
      crlfLines({plusLine("HR"), "HL,90.00000,300", "HC,90.00000,300,471.238898038469,R", "HL,180.00000,300",
                 plusLine("VR"), "VG,400,1", "VC,200,1,-1", plusLine("XR"), "RT,0,0,TDS_RT", plusLine("XL"),
                 "LT,0,0,TDS_LT", plusLine("SR"), "RS,1,00,3,00,-2,4,0", "RS,8,00,10,00,4,-2,0", plusLine("SL"),
                 "LS,0,0,10,00,-2,-2,0", plusLine("WR"), plusLine("WL")});
  EXPECT_EQ(job.contents("ROAD.RD5"), expected);
  // The screen shows the same lines as the file but ends them with LF alone, so the CRs are
  // dropped before the comparison.
  std::string shown;
  for (char c : expected)
    if (c != '\r') shown += c;
  EXPECT_EQ(screen, "\fEnter road design file name > " + job.typed("road") + "\n\n\n\fTDS road design: " +
                        job.accepted("ROAD.RD5") +
                        "\n\nStarting point:\n101  0+00.00\\Rt0.00\n\a\nRecord this starting point number.\n"
                        "Press any key to continue.\n\n" + shown);
  const auto start = job.point(101);
  EXPECT_EQ(start.northing, 1000);
  EXPECT_EQ(start.easting, 1000);
  EXPECT_EQ(start.elevation, 100);
  // One point is stored, the starting point 101, so the next number moves up by one.
  EXPECT_EQ(job.parameters.nextPointNumber, 102);
}

TEST(RoadDesign, StartingPointLiesOnTheBaselineAtThePlainElevation) {
  Job job;
  worked(job);
  job.profile(workedProfile);
  job.superelevation({{0, 0.04}, {1000, 0.04}}, {{0, -0.03}, {1000, -0.03}});
  auto& run = job.parameters;
  // The horizontal offset has to be set before verticalOffset is called, because the text is
  // interpreted at the offset then in force.
  run.offsets.horizontal = -4;
  job.verticalOffset("S(-4)+.2");
  job.run(exportRoadDesign, job.typed("road") + "\n ");
  const auto start = job.point(101);
  EXPECT_EQ(start.northing, 1000);
  EXPECT_EQ(start.easting, 1000);
  EXPECT_EQ(start.elevation, 100);
  // The description gives offset 0.00 although the run is set to -4, which shows that the point
  // was made with the offset put aside. The checks below show that the user's offsets are in force
  // again afterwards.
  EXPECT_EQ(start.description, "0+00.00\\Rt0.00");
  EXPECT_EQ(run.offsets.horizontal, -4);
  ASSERT_TRUE(run.offsets.vertical);
  EXPECT_EQ(run.offsets.vertical->slopeDistance, -4);
  EXPECT_EQ(run.offsets.vertical->constant, 0.2);
  EXPECT_TRUE(run.offsets.vertical->superelevationSlope);
}

struct VerticalCase {
  const char* name;
  std::vector<Pvi> profile;
  double start;
  const char* verticalOffsetText;
  // The expected lines of the VR section, in file order and without CR LF.
  Lines records;
};

class RoadDesignVertical : public testing::TestWithParam<VerticalCase> {};

TEST_P(RoadDesignVertical, Records) {
  const auto& c = GetParam();
  Job job;
  // One long tangent due north.
  job.points({{1, 1000, 1000, 0, "A"}, {2, 3000, 1000, 0, "B"}});
  job.baseline({1, 2});
  // The start station is the station of the first baseline point, so a value such as 450 makes the
  // road begin part way along the profile.
  job.parameters.startStation = c.start;
  job.verticalOffset(c.verticalOffsetText);
  job.profile(c.profile);
  job.run(exportRoadDesign, job.typed("v") + "\n ");
  EXPECT_EQ(section(job.contents("V.RD5"), "VR"), c.records);
}

// Grade lengths run between curve ends. In the first case the curves cover 350 to 450 and 600 to
// 1000, giving VG lengths 350 and 150. Touching curves both meet at 600, so no VG stands between
// them. An entry with curve length 0 gives a VG but no VC. A start at 450 cuts the curve from 400
// to 600 to its last 150, and the grade there is 1 - 2 * 50 / 200 = .5. What follows the last
// curve gets no record, hence the empty lists.
INSTANTIATE_TEST_SUITE_P(
    Profiles, RoadDesignVertical,
    testing::Values(
        VerticalCase{"ShortCurveBeforeALongOne",
                     {{0, 100, 0}, {400, 104, 100}, {800, 100, 400}, {1200, 104, 0}},
                     0,
                     "0",
                     {"VG,350,1", "VC,100,1,-1", "VG,150,-1", "VC,400,-1,1"}},
        VerticalCase{"TouchingCurvesHaveNoGradeBetween",
                     {{0, 100, 0}, {500, 105, 200}, {700, 103, 200}, {1000, 106, 0}},
                     0,
                     "0",
                     {"VG,400,1", "VC,200,1,-1", "VC,200,-1,1"}},
        VerticalCase{"EntryWithoutCurveBetweenTwoOthers",
                     {{0, 100, 0}, {300, 103, 0}, {600, 100, 200}, {1000, 104, 0}},
                     0,
                     "0",
                     {"VG,300,1", "VG,200,-1", "VC,200,-1,1"}},
        VerticalCase{"StartInsideAVerticalCurve", {{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}}, 450, "0",
                     {"VC,150,.5,-1"}},
        VerticalCase{"StartBehindTheLastCurve", {{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}}, 700, "0", {}},
        VerticalCase{"OnlyTwoEntries", {{0, 100, 0}, {1000, 110, 0}}, 0, "0", {}},
        VerticalCase{"NoElevationsGivesZeroGrades", {{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}}, 0,
                     "No elevations", {"VG,400,0", "VC,200,0,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadDesign, NoProfileGivesTheSectionLineAloneAndNoMessage) {
  Job job;
  worked(job);
  job.noProfile();
  const std::string screen = job.run(exportRoadDesign, job.typed("road") + "\n ");
  const std::string contents = job.contents("ROAD.RD5");
  // The VR line directly followed by the XR line proves that nothing was written between them.
  EXPECT_NE(contents.find(plusLine("VR") + "\r\n" + plusLine("XR") + "\r\n"), std::string::npos);
  EXPECT_EQ(screen.find("Error"), std::string::npos);
  EXPECT_EQ(job.point(101).elevation, routegen::noElevation);
}

struct CoverageCase {
  const char* name;
  std::vector<Pvi> profile;
  double start;
  std::string message;  // as shown, before the file name line
};

class RoadDesignCoverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(RoadDesignCoverage, MessageScreenAndAnEmptyVerticalSection) {
  const auto& c = GetParam();
  Job job;
  job.points({{1, 1000, 1000, 0, "A"}, {2, 3000, 1000, 0, "B"}});
  job.baseline({1, 2});
  job.parameters.startStation = c.start;
  job.profile(c.profile);
  // Two spaces are typed: one for the key wait after the starting point, one for the message
  // screen.
  const std::string screen = job.run(exportRoadDesign, job.typed("road") + "\n  ");
  const std::string name = job.accepted("ROAD.RD5");
  // The message interrupts the listing: the VR line is already shown when the bell and the cleared
  // screen come, and after the key the listing goes on with XR on a fresh screen.
  const std::string messageScreen = "\n" + plusLine("VR") + "\n\a\f" + c.message + name +
                                    " will have no profile.\nPress any key to continue.\n\f" + plusLine("XR") +
                                    "\n";
  EXPECT_NE(screen.find(messageScreen), std::string::npos) << screen;
  EXPECT_TRUE(section(job.contents("ROAD.RD5"), "VR").empty());
  // WL is the last section, so finding it shows that the export went on to the end of the file
  // after the message.
  EXPECT_NE(job.contents("ROAD.RD5").find(plusLine("WL")), std::string::npos);
}

// The stations in the messages come from the start: 1000 is shown as 10+00.00. The drop in the
// last case is two entries at station 300, with elevations 103 and 101.
INSTANTIATE_TEST_SUITE_P(
    Profiles, RoadDesignCoverage,
    testing::Values(
        CoverageCase{"EndsBeforeTheStart", {{0, 100, 0}, {500, 105, 0}}, 1000,
                     "Error in .PVI file\n\nProfile ends before 10+00.00\n\n"},
        CoverageCase{"BeginsAfterTheStart", {{100, 100, 0}, {500, 105, 0}}, 0,
                     "Error in .PVI file\n\nProfile must begin on or before 0+00.00\n\n"},
        CoverageCase{"VerticalDropAfterTheStart", {{0, 100, 0}, {300, 103, 0}, {300, 101, 0}, {900, 107, 0}}, 0,
                     "Error in .PVI file\n\nRoad file cannot have a vertical\ndrop in the profile.\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuperelevationCase {
  const char* name;
  std::vector<SuperelevationEntry> right;
  std::vector<SuperelevationEntry> left;
  double start;
  Lines rightRecords;
  Lines leftRecords;
  // Whether the section line is expected at all. The record lists can't show this, since section()
  // returns an empty list in both cases.
  bool rightSection;
  bool leftSection;
};

class RoadDesignSuperelevation : public testing::TestWithParam<SuperelevationCase> {};

TEST_P(RoadDesignSuperelevation, Sides) {
  const auto& c = GetParam();
  Job job;
  job.points({{1, 1000, 1000, 0, "A"}, {2, 3000, 1000, 0, "B"}});
  job.baseline({1, 2});
  job.parameters.startStation = c.start;
  // Without a profile there is no coverage message, so a single key press is enough for the run
  // below.
  job.noProfile();
  job.superelevation(c.right, c.left);
  job.run(exportRoadDesign, job.typed("s") + "\n ");
  const std::string contents = job.contents("S.RD5");
  EXPECT_EQ(contents.find(plusLine("SR")) != std::string::npos, c.rightSection);
  EXPECT_EQ(contents.find(plusLine("SL")) != std::string::npos, c.leftSection);
  EXPECT_EQ(section(contents, "SR"), c.rightRecords);
  EXPECT_EQ(section(contents, "SL"), c.leftRecords);
}

// A side that began before the start is cut there: from 0.02 at 0 to 0.06 at 400, the rate at 100
// is 0.03, written as 3. Equal rates are held back until the rate changes or the side ends, so 100
// to 300 becomes one record. Rates are multiplied by 100 without rounding, which gives
// 7.000000000000001 for 0.07. A right side ending at 500, exactly the start, loses its section
// line too, while the left side starts half way between -0.02 and -0.04, at -3.
INSTANTIATE_TEST_SUITE_P(
    Tables, RoadDesignSuperelevation,
    testing::Values(
        SuperelevationCase{"FirstEntryBeforeTheStartIsInterpolated",
                           {{0, 0.02}, {400, 0.06}},
                           {{0, -0.02}, {1000, -0.02}},
                           100,
                           {"RS,1,00,4,00,3,6,0"},
                           {"LS,1,00,10,00,-2,-2,0"},
                           true,
                           true},
        SuperelevationCase{"EqualRatesCloseTheSideOnlyAtItsEnd",
                           {{0, 0}, {100, 0.02}, {200, 0.02}, {300, 0.02}},
                           {},
                           0,
                           {"RS,0,0,1,00,0,2,0", "RS,1,00,3,00,2,2,0"},
                           {},
                           true,
                           false},
        SuperelevationCase{"RateOfSevenPercent",
                           {{0, 0.07}, {100, 0.07}},
                           {},
                           0,
                           {"RS,0,0,1,00,7.000000000000001,7.000000000000001,0"},
                           {},
                           true,
                           false},
        SuperelevationCase{"SideEndingAtTheStartIsLeftOut",
                           {{0, 0.02}, {500, 0.04}},
                           {{100, -0.02}, {900, -0.04}},
                           500,
                           {},
                           {"LS,5,00,9,00,-3,-4,0"},
                           false,
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadDesign, SuperelevationNotAvailableWritesNoSides) {
  Job job;
  worked(job);
  job.noProfile();
  job.superelevation({{0, 0.02}, {1000, 0.04}}, {{0, 0.02}, {1000, 0.04}});
  // This has to come after the superelevation call, which sets the flag to true. The tables stay
  // filled, so the flag alone must keep both sides out.
  job.road.superelevation.available = false;
  job.run(exportRoadDesign, job.typed("road") + "\n ");
  const std::string contents = job.contents("ROAD.RD5");
  EXPECT_EQ(contents.find(plusLine("SR")), std::string::npos);
  EXPECT_EQ(contents.find(plusLine("SL")), std::string::npos);
  EXPECT_NE(contents.find(plusLine("XL")), std::string::npos);
}

TEST(RoadDesign, NegativeStartStationInBothTemplates) {
  Job job;
  worked(job);
  job.noProfile();
  job.parameters.startStation = -50;
  job.run(exportRoadDesign, job.typed("road") + "\n ");
  // Station -50 is split into hundreds and remainder, and both parts carry the minus sign, even
  // the zero hundreds.
  EXPECT_EQ(section(job.contents("ROAD.RD5"), "XR"), Lines{"RT,-0,-50,TDS_RT"});
  EXPECT_EQ(section(job.contents("ROAD.RD5"), "XL"), Lines{"LT,-0,-50,TDS_LT"});
}

TEST(RoadDesign, BaselineBeginningWithALongWayCurve) {
  Job job;
  // PC west of the radius point, PT north of it, PT entry negative: the arc
  // runs three quarters round, leaving the PC southward; then a tangent east.
  job.points({{1, 1000, 1000, 0, "PC"}, {2, 1000, 1050, 0, "RP"}, {3, 1050, 1050, 0, "PT"},
              {4, 1050, 1250, 0, "END"}});
  // Entry -2 is the radius point, and the minus on 3 selects the long way round. The arc is three
  // quarters of the circle, 1.5 * pi * 50 = 235.62, and turns left; the short way would be 78.54
  // to the right.
  job.baseline({1, -2, -3, 4});
  job.noProfile();
  job.run(exportRoadDesign, job.typed("road") + "\n ");
  EXPECT_EQ(section(job.contents("ROAD.RD5"), "HR"),
            (Lines{"HC,180.00000,50,235.6194490192345,L", "HL,90.00000,200"}));
}

TEST(RoadDesign, CurveWithoutPtAtTheEndGetsNoRecord) {
  Job job;
  job.points({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 700, 1300, 0, "RP"}});
  job.baseline({1, 2, -3});
  job.noProfile();
  job.run(exportRoadDesign, job.typed("road") + "\n ");
  // The tangent to the PC is still written; the curve is dropped because no entry after the radius
  // point says where it ends.
  EXPECT_EQ(section(job.contents("ROAD.RD5"), "HR"), Lines{"HL,90.00000,300"});
}

TEST(TdsMenu, OtherKeysRedrawTheMenuAndELeavesWithoutAnExport) {
  Job job;
  worked(job);
  const std::string menu =
      "\fMENU\n\nP - Create a TDS point list\nR - Create a TDS road file\nE - Exit to main menu\n\nPick menu item\n";
  // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
  // the \x1b escape. The menu appears three times: at the start, after x and after the escape key;
  // e then leaves without drawing it again.
  EXPECT_EQ(job.run(routegen::tdsMenu, "x\x1b" "e"), menu + menu + menu);
  EXPECT_FALSE(job.screen.inputLeft());
}

TEST(TdsMenu, LowerCaseKeysStartTheExportsAndTheMenuIsNotShownAgain) {
  Job job;
  worked(job);
  job.noProfile();
  const std::string menu =
      "\fMENU\n\nP - Create a TDS point list\nR - Create a TDS road file\nE - Exit to main menu\n\nPick menu item\n";
  // The empty file name ends the export at once, and the expected screen stops there, with no
  // second menu.
  EXPECT_EQ(job.run(routegen::tdsMenu, "p\n"), menu + "\fEnter point list file name >\n\n\n\n\n");
  EXPECT_EQ(job.run(routegen::tdsMenu, "r\n"), menu + "\fEnter road design file name > \n\n\n");
}

}  // namespace
