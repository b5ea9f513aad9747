/*
 * Checks how the words of a command line become a PlotRequest: the defaults that hold when options
 * are left out, the spellings accepted for each value, and the exact message for wrong usage. Both
 * tests go through the local requestOf, and wrong usage is expected to come back as a thrown
 * cli::UsageError. The tests create no job files, so the names in them are only words.
 */
#include "roadplot/request.hpp"

#include <gtest/gtest.h>

namespace {

// Parsing the words and converting them happen in one call, so a UsageError from either step
// reaches the test in the same way.
roadplot::PlotRequest requestOf(const std::vector<std::string>& words) {
  return roadplot::requestOf(cli::Arguments(words, roadplot::plotOptions));
}

TEST(PlotRequest, TheJobAndItsChoicesWithTheirDefaults) {
  const roadplot::PlotRequest plain = requestOf({"ROAD.cr5", "--lines", "1-3", "--station", "0"});
  EXPECT_EQ(plain.job, "ROAD.cr5");
  EXPECT_EQ(plain.firstLine, 1);
  EXPECT_EQ(plain.lastLine, 3);
  EXPECT_EQ(plain.startStation, 0.0);
  EXPECT_FALSE(plain.pvi);
  EXPECT_EQ(plain.points, roadplot::PointChoice::staked);
  EXPECT_EQ(plain.exaggeration, 10.0);
  EXPECT_FALSE(plain.unit);  // not known: the drawing says no unit
  EXPECT_FALSE(plain.output);

  // A single number for --lines is both first and last line, and 12+34.56 means 12 hundreds plus
  // 34.56, which is 1234.56.
  const roadplot::PlotRequest full = requestOf({"j/ROAD.cr5", "--lines=2", "--station", "12+34.56", "--pvi",
                                                "ROAD.PVI", "--points", "all", "--exaggeration", "2.5", "--unit", "USSurveyFoot",
                                                "-o", "r.svg"});
  EXPECT_EQ(full.firstLine, 2);
  EXPECT_EQ(full.lastLine, 2);
  EXPECT_DOUBLE_EQ(full.startStation, 1234.56);
  EXPECT_EQ(full.pvi, "ROAD.PVI");
  EXPECT_EQ(full.points, roadplot::PointChoice::all);
  EXPECT_EQ(full.exaggeration, 2.5);
  EXPECT_EQ(full.unit, "USSurveyFoot");
  EXPECT_EQ(full.output, "r.svg");
  // The ending is matched without regard to case, and the name keeps its own spelling.
  EXPECT_EQ(requestOf({"R.cr5", "--lines", "1", "--station", "0", "-o", "sheets/ROAD.SVG"}).output, "sheets/ROAD.SVG");
  // A lone dash is accepted although it does not end in .svg.
  EXPECT_EQ(requestOf({"R.cr5", "--lines", "1", "--station", "0", "-o", "-"}).output, "-");
  EXPECT_EQ(requestOf({"R.cr5", "--lines", "1", "--station=-150.5", "--points", "none"}).startStation, -150.5);
}

TEST(PlotRequest, WrongUsageSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Each case breaks one thing in an otherwise complete command, so the message can only be about
  // that.
  const std::vector<Case> cases = {
      {{"--lines", "1-3", "--station", "0"}, "missing JOB.cr5"},
      {{"R.cr5", "--station", "0"}, "missing --lines FIRST-LAST"},
      {{"R.cr5", "--lines", "1-3"}, "missing --station S"},
      {{"R.cr5", "--lines", "3-1", "--station", "0"},
       "--lines takes FIRST-LAST, sequence lines from 1 with FIRST not above LAST, not \"3-1\""},
      {{"R.cr5", "--lines", "0-2", "--station", "0"},
       "--lines takes FIRST-LAST, sequence lines from 1 with FIRST not above LAST, not \"0-2\""},
      {{"R.cr5", "--lines", "1-", "--station", "0"},
       "--lines takes FIRST-LAST, sequence lines from 1 with FIRST not above LAST, not \"1-\""},
      {{"R.cr5", "--lines", "1-3", "--station", "1+2"},
       "--station takes a number or a station such as 12+34.56, not \"1+2\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "--points", "some"},
       "--points takes staked|all|none, not \"some\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "--exaggeration", "0"},
       "--exaggeration takes a number above 0, not \"0\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "--exaggeration", "-2"},
       "--exaggeration takes a number above 0, not \"-2\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "--unit", "metre"},
       "--unit takes meter|millimeter|centimeter|kilometer|foot|USSurveyFoot|inch|mile, not \"metre\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "-o", ""}, "-o needs a file name"},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "-o", "R.cr5"}, "-o takes a name ending in .svg, not \"R.cr5\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "-o", "svg"}, "-o takes a name ending in .svg, not \"svg\""},
      {{"R.cr5", "--lines", "1-3", "--station", "0", "--pvi", ""}, "--pvi needs a file name"},
  };
  for (const Case& c : cases) {
    try {
      requestOf(c.words);
      // Reached only when requestOf did not throw; without it a wrongly accepted command would
      // pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const cli::UsageError& e) {
      EXPECT_EQ(e.message, c.message);
    }
  }
}

}  // namespace
