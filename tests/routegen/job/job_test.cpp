// A job opened from the start-up's choices without its dialogue: the road,
// the run parameters, and each refusal with the start-up's words.
#include "routegen/job/job.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/text/number_checks.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace routegen {
namespace {

using testing_support::FixturePoint;

// A tangent and a curve in ROAD.cr5 (points 1..10), its sequence file of
// three lines, a profile and a superelevation file with a right side only.
class OpenJob : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so a test may rewrite or remove one of these files
  // without touching the next test, which gets a folder of its own.
  void SetUp() override {
    // The file spans points 1 to 10 though four are given. That range, not the highest point
    // listed, is behind the expected last point number of 10 and next number of 11.
    testing_support::writeDirectFile(folder.file("ROAD.cr5"), 1, 10,
                                     {{1, 1000, 1000, -9999, "A"}, {2, 1100, 1000, -9999, "PC"},
                                      {3, 1100, 1100, -9999, "RP"}, {4, 1200, 1100, -9999, "PT"}});
    testing_support::writeTextFile(folder.file("ROAD.SEQ"), "road . 1 2\n-3 4\n@ nothing\n");
    testing_support::writeTextFile(folder.file("ROAD.PVI"), "0,100,0\n500,105,200\n1000,100,0\n");
    // Both rows carry a positive side value and count for the right side. The left side stays
    // empty, which raises the one warning expected below.
    testing_support::writeTextFile(folder.file("ROAD.SUP"), "0,0.02,1\n1000,0.04,1\n");
  }

  // Choices that open without a stop; a test changes the one it is about. An empty pvi asks for a
  // road without a profile.
  JobChoices choices(const std::string& pvi = "road") const {
    JobChoices c;
    c.coordinateFile = folder.file("road");  // road.cr5, found as ROAD.cr5
    c.firstLine = 1;
    c.lastLine = 2;
    c.startStation = 250;
    // The empty name must stay empty: with the folder put before it, it would no longer mean that
    // there is no PVI file.
    c.pviFile = pvi.empty() ? "" : folder.file(pvi);
    return c;
  }

  // The lines of the stop openJob ends with.
  std::vector<std::string> refusal(const JobChoices& c) {
    try {
      Job job = openJob(c);
      // Reached only when no stop came. The job then holds an open coordinate file, which is
      // closed here before the failure is recorded.
      closeCoordinateFile(job.road.coordinates);
      ADD_FAILURE() << "no stop";
    } catch (const console::Stop& stop) {
      EXPECT_EQ(stop.status, console::exitError);
      return stop.lines;
    }
    // After a missing stop the empty list also fails the caller's comparison, so the case shows up
    // by name.
    return {};
  }

  testing_support::TempFolder folder;
};

TEST_F(OpenJob, GivesTheRoadAndTheRunParameters) {
  // The name without extension finds ROAD.cr5 once ".cr5" is appended.
  JobChoices c = choices();
  c.coordinateFile = folder.file("ROAD");
  Job job = openJob(c);
  EXPECT_GE(job.road.coordinates.descriptor, 0);
  EXPECT_EQ(job.road.coordinates.lastPointNumber, 10);
  EXPECT_EQ(job.parameters.nextPointNumber, 11);
  EXPECT_EQ(job.parameters.startStation, 250);
  const BaselineList& list = job.road.baseline;
  EXPECT_EQ(list.at(1), 1);
  // The radius point keeps its minus sign in the list, and the 0 at position 5 marks that nothing
  // follows the four numbers.
  EXPECT_EQ(list.at(3), -3);
  EXPECT_EQ(list.flagAt(3), 1);
  EXPECT_EQ(list.at(5), 0);
  EXPECT_TRUE(job.road.profile.inUse);
  EXPECT_EQ(job.road.profile.count, 3);
  EXPECT_TRUE(job.road.superelevation.available);
  EXPECT_EQ(job.road.superelevation.rightCount, 2);
  // A warning does not stop the opening. The count is asserted because the next line reads the
  // first warning.
  ASSERT_EQ(job.warnings.size(), 1u);
  EXPECT_EQ(job.warnings[0][0], "Left side has fewer than two superelevation entries.");
  closeCoordinateFile(job.road.coordinates);
}

// ROAD.SUP still lies in the folder, but without a PVI file it is not used, so its one-sided table
// gives no warning either.
TEST_F(OpenJob, WithoutAPviFileThereAreNoElevations) {
  Job job = openJob(choices(""));
  EXPECT_FALSE(job.road.profile.inUse);
  EXPECT_FALSE(job.road.superelevation.available);
  EXPECT_TRUE(job.warnings.empty());
  closeCoordinateFile(job.road.coordinates);
}

TEST_F(OpenJob, RefusalsInTheStartUpsWords) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas that capture nothing, which is why the folder
    // comes in as an argument.
    void (*change)(JobChoices&, const std::string& folder);
    std::vector<std::string> lines;
  };
  const std::string dir = folder.path();
  const std::vector<Case> cases = {
      {"bad name", [](JobChoices& c, const std::string&) { c.coordinateFile = "TOOLONGNAME.cr5"; }, {"Bad file name"}},
      {"no coordinate file", [](JobChoices& c, const std::string& d) { c.coordinateFile = d + "/NONE"; },
       {"File does not exist."}},
      {"line beyond the file", [](JobChoices& c, const std::string&) { c.lastLine = 4; },
       {"Sequence file has only 3 lines."}},
      {"line 0", [](JobChoices& c, const std::string&) { c.firstLine = 0; }, {"Sequence lines are counted from 1."}},
      {"last before first", [](JobChoices& c, const std::string&) { c.firstLine = 2, c.lastLine = 1; },
       {"Last line cannot be less than first."}},
      {"a comment line alone", [](JobChoices& c, const std::string&) { c.firstLine = 3, c.lastLine = 3; },
       {"Sequence line 3 has no point numbers."}},
      // Without a "." on them, the lines are a title: their numbers are no points.
      {"lines without a full stop", [](JobChoices& c, const std::string&) { c.firstLine = 2, c.lastLine = 3; },
       {"Sequence lines 2 to 3 have no point numbers."}},
      {"PVI name", [](JobChoices& c, const std::string& d) { c.pviFile = d + "/ROAD.TXT"; },
       {"PVI file must have .PVI extension."}},
      {"no PVI file", [](JobChoices& c, const std::string& d) { c.pviFile = d + "/none"; },
       {text::upperCase(dir) + "/NONE.PVI does not exist."}},  // the name in upper case, as the start-up gives it
      {"start station", [](JobChoices& c, const std::string&) { c.startStation = std::numeric_limits<double>::infinity(); },
       {"inf is not a valid station."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh choices, so a change made by one case cannot cause the refusal
    // of the next.
    JobChoices changed = choices();
    c.change(changed, dir);
    EXPECT_EQ(refusal(changed), c.lines);
  }
  // Removed after the loop, since the cases about sequence lines need the file.
  std::remove(folder.file("ROAD.SEQ").c_str());
  EXPECT_EQ(refusal(choices()), (std::vector<std::string>{"", "Sequence file does not exist."}));
}

// A single entry is one too few, and the stop of the profile check passes through openJob
// unchanged. The refusal helper is not used because it drops the clear-screen flag.
TEST_F(OpenJob, AFailingProfileEndsWithItsErrorScreen) {
  testing_support::writeTextFile(folder.file("ROAD.PVI"), "0,100,0\n");
  try {
    openJob(choices());
    ADD_FAILURE() << "no stop";
  } catch (const console::Stop& stop) {
    EXPECT_TRUE(stop.clearScreen);
    EXPECT_EQ(stop.lines, (std::vector<std::string>{"ERROR", "", "PVI file must have at least two entries."}));
  }
}

}  // namespace
}  // namespace routegen
