// ROUTEGEN's start-up dialogue, main menu and PARAMETERS MENU, driven through
// the real binary in scripted mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::readBytes;

// A key pressed at a menu is not echoed, unlike a typed answer: the tests expect whatever comes
// next directly after "Pick menu item.\n".
const std::string mainMenuScreen =
    "\fA - All stations at a specific interval\nO - Odd stations\nC - Change offset parameters\n"
    "T - TDS files\nG - Geodimeter Roadline\nE - Exit\n\nPick menu item.\n";

// The menu as first drawn after default answers. The default of 6 follows from the five points of
// the straight road, so it changes if that fixture does. The two vertical offset lines appear only
// when a profile was named.
const std::string parametersScreen =
    "\fPARAMETERS MENU\n\nP - Point number to be used next\n    (default = 6)\n"
    "S - Station of first baseline point\n    (default = 0+00.00)\nH - Horizontal offset\n"
    "    (default = 0)\nV - Vertical offset\n    (default = 0)\nE - Exit\n\nPick menu item.\n";

// Everything a user sees from the first question to the main menu, answering
// with the defaults.
const std::string startUpScreens =
    "\f\fEnter COGO file name >\n\nroad\n"
    "\fInput first line of sequence file. >\n\n1\n"
    "\nInput last line of sequence file. >\n\n\n"
    "\fEnter PVI file name >\n\nroad\n"
    "\fEnter first new point number >\n(default = 6)\n\n\n"
    "\fInput station of point #1 >\n(default = 0+00.00)\n\n\n"
    "\fInput horizontal offset >\n(default = 0)\n\n\n"
    "\fInput vertical offset >\n(default = 0)\n\n\n";

// The whole output is compared, so any extra byte, bell or redraw fails the test. The closing "\f"
// is the screen being cleared by E.
TEST(StartUp, DefaultsLeadToTheMainMenuAndEExitsLeavingTheFileAlone) {
  Job job;
  job.writeStraightRoad();
  const std::string before = readBytes(job.coordinates());
  const auto result = job.run(e2e::startToMenu + "E");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, startUpScreens + mainMenuScreen + "\f");
  EXPECT_EQ(readBytes(job.coordinates()), before);
}

TEST(StartUp, AnEmptyFirstAnswerEndsWithoutClearingTheScreen) {
  Job job;
  const auto result = job.run("\n");
  EXPECT_EQ(result.status, 0);
  // Two of the three line ends belong to the question and the third is the echo of the empty
  // answer. No "\f" follows, in contrast to leaving by E.
  EXPECT_EQ(result.output, "\f\fEnter COGO file name >\n\n\n");
}

TEST(StartUp, CoordinateFileMessagesComeWithTheBellAboveTheQuestion) {
  Job job;
  job.writeStraightRoad();
  // Twenty bytes cannot even reach the first point record, which starts at byte 38.
  testing_support::writeBytes(job.folder.file("SHORT.cr5"), std::string(20, 'x'));
  const auto result = job.run("ROADWORKS.CR5\nnothere\nshort\n");
  // Status 2 means the input ran out while a question was waiting; a stop over bad data gives
  // status 1.
  EXPECT_EQ(result.status, 2);
  const std::string question = "Enter COGO file name >\n\n";
  EXPECT_EQ(result.output,
            "\f\f" + question + "ROADWORKS.CR5\n" +
            "\f\aBad file name\n\n" + question + "nothere\n" +
            "\f\aFile does not exist.\n\n" + question + "short\n" +
            "\f\aSHORT.cr5 is too short to be a coordinate file.\n\n" + question + "Input ended.\n");
}

TEST(StartUp, NamesDifferingOnlyInCaseAreFound) {
  Job job;
  job.writePoints(e2e::straightRoadPoints());
  // After this no file in the folder is spelled as the script types it, so an exact match alone
  // could not find the coordinate file.
  std::rename(job.coordinates().c_str(), job.folder.file("Road.CR5").c_str());
  job.writeText("road.seq", "Baseline. 1 2 3\n");
  job.writeText("Road.Pvi", "0,100,0\n1000,110,0\n");
  const auto result = job.run("ROAD.cr5\n1\n\nroad\n\n\n\n\nE");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Pick menu item."), std::string::npos);
}

// The sequence file is never asked for: it is looked up as soon as the coordinate file is
// accepted, so one answer is enough to reach either failure.
TEST(StartUp, SequenceFileProblemsStopWithStatusOne) {
  Job job;
  job.writePoints(e2e::straightRoadPoints());
  auto missing = job.run("road\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.output, "\f\fEnter COGO file name >\n\nroad\n\nSequence file does not exist.\n");

  // The second run uses the same folder, so the only change is from no sequence file to one with
  // zero lines.
  job.writeText("ROAD.SEQ", "");
  auto empty = job.run("road\n");
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.output.find("has no lines.\n"), std::string::npos) << empty.output;
}

TEST(StartUp, LineQuestionsCheckTheRange) {
  Job job;
  job.writeStraightRoad();
  job.writeText("ROAD.SEQ", "Line one.\n1 2\n3\n");
  // 99999 is too high, -5 is asked again silently, 2.5 rounds to 2; the last
  // line 1 is below the first, so both are asked again.
  const auto result = job.run("road\n99999\n-5\n2.5\n1\n2\n3\n");
  // The question is kept without a leading "\f" because it is also asked again on a screen that
  // was not cleared.
  const std::string first = "Input first line of sequence file. >\n\n";
  const std::string last = "\nInput last line of sequence file. >\n\n";
  // The three refusals differ. Too high a number rings the bell without clearing the screen, a
  // negative one brings back the bare question, and a last line of 1 after a first line of 2
  // clears the screen, rings and starts over from the first question.
  const std::string expected =
      "\f" + first + "99999\n" + "\aSequence file has only 3 lines.\n\n" + first + "-5\n" + first + "2.5\n" +
      last + "1\n" + "\f\aLast line cannot be less than first.\n\n" + first + "2\n" + last + "3\n" +
      "\fEnter PVI file name >\n\n";
  // The comparison starts at the first line question and covers only the expected length, which
  // leaves out the text printed when the input ends at the PVI question.
  const auto at = result.output.find("\fInput first line");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(result.output.substr(at, expected.size()), expected);
}

TEST(StartUp, PviQuestionMessagesHaveNoBell) {
  Job job;
  job.writeStraightRoad();
  // 8 blanks, "pvi" and 87 fillers make a line of 98 characters, the same one the superelevation
  // test below uses.
  testing_support::writeTextFile(job.folder.file("BAD.PVI"), std::string(8, ' ') + "pvi" + std::string(87, 'x') + "\n");
  const auto result = job.run("road\n1\n\nroad.pv\nmissing\nbad\nROADWORKS.PVI\n");
  const std::string q = "\fEnter PVI file name >\n\n";
  // The "\f" stands before the message here, so q.substr(1) drops the question's own. "missing"
  // comes back as MISSING.PVI: the extension is added and the name put in upper case, while a
  // wrong extension such as .pv is refused.
  const std::string expected = q + "road.pv\n" + "\fPVI file must have .PVI extension.\n\n" + q.substr(1) + "missing\n" +
                               "\fMISSING.PVI does not exist.\n\n" + q.substr(1) + "bad\n" +
                               "\fBAD.PVI is not an acceptable PVI file.\n\n" + q.substr(1) + "ROADWORKS.PVI\n" +
                               "\fBad file name\n\n" + q.substr(1) + "Input ended.\n";
  const auto at = result.output.find(q);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(result.output.substr(at), expected);
  EXPECT_EQ(result.status, 2);
}

TEST(StartUp, ABadProfileStopsWithTheErrorScreen) {
  Job job;
  job.writeStraightRoad();
  // The second station is below the first. The message names the offending line's station before
  // the one it follows, hence 5+00.00 and then 6+00.00.
  job.writeText("ROAD.PVI", "600,100,0\n500,105,0\n");
  const auto result = job.run("road\n1\n\nroad\n");
  EXPECT_EQ(result.status, 1);
  const std::string tail = "\f\aERROR\n\nPVI stations 5+00.00 and 6+00.00 are out of order.\n";
  ASSERT_GE(result.output.size(), tail.size());
  EXPECT_EQ(result.output.substr(result.output.size() - tail.size()), tail);
}

TEST(StartUp, AnUnacceptableSuperelevationFileWarnsAndGoesOn) {
  Job job;
  job.writeStraightRoad();
  // 98 characters with "pvi" at 9-11 but no "PVI FILE" at 24-31.
  testing_support::writeTextFile(job.folder.file("ROAD.SUP"), std::string(8, ' ') + "pvi" + std::string(87, 'x') + "\n");
  // The x is the key the warning waits for. Status 0 shows that a bad superelevation file does not
  // end the program, as a bad profile does.
  const auto result = job.run("road\n1\n\nroad\nx\n\n\n\n\nE");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("road\n\a\nWARNING!, ROAD.SUP is not an acceptable file.\n"
                               "No superelevations will be computed.\nTouch any key to continue.\n"),
            std::string::npos)
      << result.output;
}

TEST(StartUp, WithoutAProfileThereIsNoVerticalOffset) {
  Job job;
  job.writeStraightRoad();
  // After the 1, five empty answers take the last line, no profile, point number, station and
  // horizontal offset. C must then reach the main menu, v finds no such item, and the two E's
  // leave both menus.
  const auto result = job.run("road\n1\n\n\n\n\n\nCvEE");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output.find("Input vertical offset"), std::string::npos);
  EXPECT_EQ(result.output.find("V - Vertical offset"), std::string::npos);
}

TEST(ParametersMenu, ChangesShowAsTheNewDefaults) {
  Job job;
  job.writeStraightRoad();
  // P 12.5 gives 12; S 1000; H 10+2.5; V -2%(12)0.5; then a function-key-like
  // byte and an unknown letter just redraw the menu.
  const auto result = job.run(e2e::startToMenu + "Cp12.5\ns1000\nh10+2.5\nv-2%(12)0.5\nxeE");
  EXPECT_EQ(result.status, 0);
  const std::string last =
      "\fPARAMETERS MENU\n\nP - Point number to be used next\n    (default = 12)\n"
      "S - Station of first baseline point\n    (default = 10+00.00)\nH - Horizontal offset\n"
      "    (default = 10+2.5)\nV - Vertical offset\n    (default = -2%(12)0.5)\nE - Exit\n\nPick menu item.\n";
  // The menu appears twice in a row with the same defaults: once after the V answer and once
  // redrawn for the x.
  EXPECT_NE(result.output.find(last + last + mainMenuScreen), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(parametersScreen), std::string::npos);
}

TEST(ParametersMenu, BadAnswersAreRefusedWithTheirMessages) {
  Job job;
  job.writeStraightRoad();
  // 2147483648 is one more than a signed 32-bit number holds. Each refused answer is asked again,
  // and an empty one then keeps the default; n at the vertical offset turns elevations off. The
  // last E only leaves the parameters menu, so the input ends at the main menu.
  const auto result = job.run(e2e::startToMenu + "Cp0\nabc\n2147483648\n\nh12,5\n\nv%5\nn\nE");
  EXPECT_NE(result.output.find("\f\aFile begins with point #1.\n\n"), std::string::npos);
  EXPECT_NE(result.output.find("\f\aabc is not a valid point number.\n\n"), std::string::npos);
  EXPECT_NE(result.output.find("\f\aThat number is too high.\n\n"), std::string::npos);
  // Here the bell comes before the clearing, the reverse of the other refusals in this test.
  EXPECT_NE(result.output.find("\a\f12,5 is an invalid horizontal offset.\n\n"), std::string::npos);
  EXPECT_NE(result.output.find("\f\a%5 is an invalid vertical offset.\n\n"), std::string::npos);
  EXPECT_NE(result.output.find("    (default = No elevations)\n"), std::string::npos);
}

TEST(Exit, InputEndingAtAMenuGivesStatusTwo) {
  Job job;
  job.writeStraightRoad();
  const auto result = job.run(e2e::startToMenu);
  EXPECT_EQ(result.status, 2);
  // "Input ended." and its line end are 13 characters.
  EXPECT_EQ(result.output.substr(result.output.size() - 13), "Input ended.\n");
}

// The PVI answer and the superelevation name are taken in upper case; on this
// machine a folder may hold lower-case letters, so the name as typed is tried
// too.
TEST(StartUp, AProfileInALowerCaseFolderIsFound) {
  e2e::Job job;
  job.writeStraightRoad();
  std::filesystem::create_directory(job.folder.file("design"));
  job.writeText("design/road.pvi", "0,100,0\n1000,110,0\n");
  // The superelevation file lies beside the profile in the subfolder, not beside the coordinate
  // file. The last column, 1 or -1, gives a pair of stations to each side.
  job.writeText("design/road.sup", "0,-0.02,1\n1000,-0.02,1\n0,-0.02,-1\n1000,-0.02,-1\n");
  // S is the answer to the vertical offset question, the fourth after the profile name. C then
  // opens the parameters menu so that the test can read the answer back as a default.
  const auto result = job.run("road\n1\n\ndesign/road\n\n\n\nS\nCeE");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("(default = S)"), std::string::npos) << result.output;
}

}  // namespace
