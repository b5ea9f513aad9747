// The output file dialogue in the three layouts the exports use, with the
// bad-name message, the default extension and the overwrite question.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "support/fake_console.hpp"
#include "support/run_program.hpp"

namespace {

using console::OutputFileLayout;
using testing_support::FakeConsole;

// The transcripts below show how the three differ. The point list leaves an empty line between
// prompt and answer; the road design clears the screen before asking and has an empty line under
// the overwrite question; Roadline adds no extension.
const OutputFileLayout pointList{"Enter point list file name >", ".pl5", false, true, false, 2, false};
const OutputFileLayout roadDesign{"Enter road design file name > ", ".rd5", true, false, true, 2, true};
const OutputFileLayout roadline{"Enter Roadline file name > ", "", false, false, true, 2, false};

class OutputFileDialogue : public ::testing::Test {
 protected:
  // Names are placed in the test's own folder, so the overwrite question depends only on the files
  // a test makes.
  std::string path(const std::string& name) const { return folder.file(name); }
  void make(const std::string& name) { std::ofstream(path(name)) << "old"; }
  bool exists(const std::string& name) const { return std::ifstream(path(name)).good(); }
  testing_support::TempFolder folder;
};

TEST_F(OutputFileDialogue, PointListAppendsExtensionInUpperCase) {
  FakeConsole screen(path("job") + "\n");
  // Only the last part of the path is put in upper case. The folder must stay as it is, or the
  // file would land in another one on Linux. The screen still shows the name as typed.
  EXPECT_EQ(console::askOutputFile(screen, pointList), path("JOB.PL5"));
  EXPECT_EQ(screen.transcript(), "Enter point list file name >\n\n" + path("job") + "\n\n\n");
}

TEST_F(OutputFileDialogue, NameWithDotKeepsItsExtensionAndNoneIsAppendedForRoadline) {
  FakeConsole screen(path("r.x") + "\n" + path("road") + "\n");
  EXPECT_EQ(console::askOutputFile(screen, pointList), path("R.X"));
  EXPECT_EQ(console::askOutputFile(screen, roadline), path("ROAD"));
  EXPECT_EQ(screen.transcript(), "Enter point list file name >\n\n" + path("r.x") + "\n\n\n" +
                                     "Enter Roadline file name > " + path("road") + "\n\n\n");
}

TEST_F(OutputFileDialogue, EmptyNameGivesNoFile) {
  FakeConsole screen("\n");
  // An empty answer is returned as it is, with no extension added, and callers can take it as no
  // file chosen.
  EXPECT_EQ(console::askOutputFile(screen, roadline), "");
  EXPECT_FALSE(screen.inputLeft());
}

TEST_F(OutputFileDialogue, BadNameIsReportedAndAskedAgain) {
  // ROADWORKS has nine letters before the dot, one more than a name may have. The second answer
  // must then be read by a new asking.
  FakeConsole screen("ROADWORKS.PL5\n" + path("a") + "\n");
  EXPECT_EQ(console::askOutputFile(screen, pointList), path("A.PL5"));
  EXPECT_EQ(screen.transcript(),
            "Enter point list file name >\n\nROADWORKS.PL5\n\n\n"
            "\f\aBad file name\n\n"
            "Enter point list file name >\n\n" + path("a") + "\n\n\n");
}

// The refusal's own clear stands in for the one before the second asking. Another clear after the
// message would wipe it before anyone could read it.
TEST_F(OutputFileDialogue, RoadDesignClearsBeforeEveryAskingAndKeepsTheMessageVisible) {
  FakeConsole screen(".RD5\n" + path("d") + "\n");
  EXPECT_EQ(console::askOutputFile(screen, roadDesign), path("D.RD5"));
  EXPECT_EQ(screen.transcript(),
            "\fEnter road design file name > .RD5\n\n\n"
            "\f\aBad file name\n\n"
            "Enter road design file name > " + path("d") + "\n\n\n");
}

// "Y" accepts the name; the old file stays until the export's new file takes
// its place.
TEST_F(OutputFileDialogue, OtherKeysRepeatTheQuestionAndYAcceptsTheName) {
  // The file is made in upper case because the dialogue looks for the name after changing its
  // case.
  make("ROAD.RD5");
  // The two keys follow the name without line ends: x is neither Y nor N and repeats the question,
  // and the small y accepts.
  FakeConsole screen(path("road") + "\nxy");
  EXPECT_EQ(console::askOutputFile(screen, roadDesign), path("ROAD.RD5"));
  EXPECT_TRUE(exists("ROAD.RD5"));
  const std::string question = "\a\f" + path("ROAD.RD5") + " already exists.\n"
                               "Do you wish to overwrite it? (Y/N)\n\n";
  // Each key is followed by a clear, and the question brings its own bell and clear. So the
  // repeated question comes after two clears, and the last one leaves an empty screen.
  EXPECT_EQ(screen.transcript(),
            "\fEnter road design file name > " + path("road") + "\n\n\n" + question + "\f" + question + "\f");
}

TEST_F(OutputFileDialogue, NLeavesTheFileAndAsksForANameAgain) {
  make("ROAD");
  // N is taken as a single key. The line feed after it is not part of that answer: it is the empty
  // name that ends the second asking.
  FakeConsole screen(path("road") + "\nN\n");
  EXPECT_EQ(console::askOutputFile(screen, roadline), "");
  EXPECT_TRUE(exists("ROAD"));
  EXPECT_EQ(screen.transcript(), "Enter Roadline file name > " + path("road") + "\n\n\n"
                                 "\a\f" + path("ROAD") + " already exists.\n"
                                 "Do you wish to overwrite it? (Y/N)\n\f"
                                 "Enter Roadline file name > \n\n\n");
}

TEST_F(OutputFileDialogue, OnlyTheExactNameCountsAsExisting) {
  make("road.pl5");  // a case variant is no reason to ask
  // On such a file system road.pl5 is ROAD.PL5, so the question would rightly come up and the test
  // would have nothing to show.
  if (exists("ROAD.PL5")) GTEST_SKIP() << "this file system finds a name in any letter case";
  FakeConsole screen(path("road") + "\n");
  EXPECT_EQ(console::askOutputFile(screen, pointList), path("ROAD.PL5"));
  EXPECT_TRUE(exists("road.pl5"));
  EXPECT_EQ(screen.transcript().find("already exists"), std::string::npos);
}

TEST_F(OutputFileDialogue, DirectoryPartStaysAsTyped) {
  FakeConsole screen("sub/dir/road\n");
  // The dialogue returns the name without needing sub/dir to exist.
  EXPECT_EQ(console::askOutputFile(screen, pointList), "sub/dir/ROAD.PL5");
}

TEST_F(OutputFileDialogue, InputEndingAtTheKeyWaitEndsTheProgram) {
  make("ROAD");
  // The script ends after the name, so the overwrite question finds no key to read.
  FakeConsole screen(path("road") + "\n");
  try {
    console::askOutputFile(screen, roadline);
    FAIL() << "no stop";
  } catch (const console::Stop& stop) {
    // The end of input has a status of its own and is not taken as a Y, so the old file is still
    // there afterwards.
    EXPECT_EQ(stop.status, console::exitInputEnded);
  }
  EXPECT_TRUE(exists("ROAD"));
}

}  // namespace
