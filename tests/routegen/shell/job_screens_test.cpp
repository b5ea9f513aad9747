// The start-up's words and screens for a refused job or profile.
#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/shell/error_screens.hpp"
#include "routegen/shell/job_screens.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace routegen {
namespace {

using Lines = std::vector<std::string>;

TEST(JobScreens, EachRefusalInTheStartUpsWords) {
  using F = JobFault;
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<JobError, std::string>> cases = {
      {{F::badFileName, "TOOLONGNAME.cr5"}, "Bad file name"},
      {{F::coordinateFileRefused, "R.cr5", 0, 0, 0, 0, "File does not exist."}, "File does not exist."},
      {{F::pviFileRefused, "r", 0, 0, 0, 0, "R.PVI does not exist."}, "R.PVI does not exist."},
      {{F::emptySequenceFile, "jobs/ROAD.SEQ"}, "Sequence file jobs/ROAD.SEQ has no lines."},
      {{F::lineBelowOne, "", 0, 2}, "Sequence lines are counted from 1."},
      {{F::lineBeyondLast, "", 1, 4, 3}, "Sequence file has only 3 lines."},
      {{F::lineBeyondLast, "", 1, 4, 1}, "Sequence file has only 1 line."},
      {{F::lastBeforeFirst, "", 2, 1}, "Last line cannot be less than first."},
      {{F::noPointNumbers, "", 3, 3}, "Sequence line 3 has no point numbers."},
      {{F::noPointNumbers, "", 2, 3}, "Sequence lines 2 to 3 have no point numbers."},
      {{F::tooManyPoints, "", 1, 1}, "Sequence line 1 holds more than 200 points; a baseline takes at most 200."},
      {{F::tooManyPoints, "", 5, 6}, "Sequence lines 5 to 6 hold more than 200 points; a baseline takes at most 200."},
      {{F::invalidStation, "", 0, 0, 0, infinity}, "inf is not a valid station."},
  };
  for (const auto& [error, words] : cases) {
    EXPECT_EQ(jobErrorText(error), words);
    const console::Stop screen = jobErrorScreen(error);
    EXPECT_EQ(screen.status, console::exitError);
    // Job refusals leave the screen as it is and stay silent, unlike the profile errors below.
    EXPECT_FALSE(screen.clearScreen || screen.bell) << words;
    EXPECT_EQ(screen.lines, Lines{words});
  }
  // A missing sequence file is shown after an empty line.
  EXPECT_EQ(jobErrorScreen({F::noSequenceFile, "road.SEQ"}).lines, (Lines{"", "Sequence file does not exist."}));
}

TEST(JobScreens, AFailingProfileOnTheErrorScreen) {
  using F = ProfileFault;
  // The number right after the fault appears in none of the texts; the stations follow it. For
  // crossing curves 700 and 500 come out as 5+00.00 and 7+00.00, and a missing ahead grade names
  // the first station alone.
  const std::vector<std::pair<ProfileError, std::string>> cases = {
      {{F::tooFewEntries}, "PVI file must have at least two entries."},
      {{F::negativeCurveLength, 2, 500}, "Vertical curve at 5+00.00 cannot have a negative length."},
      {{F::stationsOutOfOrder, 3, 500, 600}, "PVI stations 5+00.00 and 6+00.00 are out of order."},
      {{F::curvesCrossing, 3, 700, 500}, "Vertical curves are crossing between 5+00.00 and 7+00.00."},
      {{F::noBackGrade, 1, 0}, "Vertical curve at 0+00.00 has no back grade."},
      {{F::noAheadGrade, 3, 1000, 500}, "Vertical curve at 10+00.00 has no ahead grade."},
  };
  for (const auto& [error, words] : cases) {
    EXPECT_EQ(profileErrorText(error), words);
    const console::Stop screen = profileErrorScreen(error);
    EXPECT_EQ(screen.status, console::exitError);
    EXPECT_TRUE(screen.clearScreen && screen.bell) << words;
    EXPECT_EQ(screen.lines, (Lines{"ERROR", "", words}));
    // The one-line form puts the heading in front of the words and leaves out the empty line
    // between them.
    EXPECT_EQ(profileErrorLine(error), "ERROR " + words);
  }
  // A file refused at its first line is one line, without the heading.
  const ProfileError refused{F::notAPviFile, 0, 0, 0, "BAD.PVI"};
  EXPECT_EQ(profileErrorScreen(refused).lines, Lines{"BAD.PVI is not an acceptable PVI file."});
  EXPECT_FALSE(profileErrorScreen(refused).clearScreen);
  EXPECT_EQ(profileErrorLine(refused), "BAD.PVI is not an acceptable PVI file.");
}

// The dialogue's refusals become their screens; its status passes through.
TEST(ErrorScreens, TheDialogueEndsWithTheScreenOfItsRefusal) {
  EXPECT_EQ(withErrorScreens([] { return 7; }), 7);
  // Runs a dialogue that throws and hands back the stop its error was turned into. ADD_FAILURE is
  // used because FAIL returns without a value, which a function returning a stop cannot do; the
  // empty stop at the end then lets the test finish.
  const auto screenOf = [](const std::function<int()>& refused) {
    try {
      withErrorScreens(refused);
      ADD_FAILURE() << "no stop";
    } catch (const console::Stop& stop) {
      return stop;
    }
    return console::Stop{};
  };
  // The return type has to be written out: a lambda that just throws would return void and could
  // not become a function returning int.
  EXPECT_EQ(screenOf([]() -> int { throw JobError{JobFault::lineBelowOne}; }).lines,
            Lines{"Sequence lines are counted from 1."});
  const console::Stop profile = screenOf([]() -> int { throw ProfileError{ProfileFault::tooFewEntries}; });
  EXPECT_TRUE(profile.bell);
  EXPECT_EQ(profile.lines.front(), "ERROR");
  EXPECT_EQ(screenOf([]() -> int { throw CoordinateFileChanged{"ROAD.cr5"}; }).lines,
            Lines{"ROAD.cr5 was removed or cut short by another program."});
}

}  // namespace
}  // namespace routegen
