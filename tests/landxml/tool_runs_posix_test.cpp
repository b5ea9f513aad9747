// The real landxml binary on real files: what a user sees on standard output
// and standard error, and the jobs ROUTEGEN would stop at. Run from Linux;
// under Wine the Windows landxml repeats every run and must give the same.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "landxml/landxml_fixture.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using landxml_test::fixture;
using testing_support::readBytes;
using testing_support::TempFolder;

// The missing -o sends the document to standard output, and the empty error text shows that
// nothing else is printed on a good run. The expected parts are searched for one by one, so their
// order in the document is not checked.
TEST(Export, WritesTheAlignmentProfileAndEveryPointOnStandardOutput) {
  TempFolder dir;
  // Number 3 is left out on purpose, so the list has a hole that must not turn up as a CgPoint.
  // Point 2 carries -9999, which stands for no elevation: its End and CgPoint have two numbers
  // where point 1 has three. The description of point 4 holds a < that has to come out as &lt;
  // while the > stays as it is.
  testing_support::writeDirectFile(dir.file("ROAD.cr5"), 1, 4,
                                   {{1, 1000, 1000, 100, "START"}, {2, 1000, 1100, -9999, "AP"},
                                    {4, 900, 900, 99.5, "BM <1>"}});
  testing_support::writeTextFile(dir.file("ROAD.SEQ"), "Baseline. 1 2\n");
  // The profile runs from 0 to 1000, far past the alignment's 12.5 to 112.5, and both entries are
  // expected in full: it is not cut to the baseline's length.
  testing_support::writeTextFile(dir.file("ROAD.PVI"), "0,100,0\n1000,110,0\n");
  // The profile is asked for as "road" while the file is ROAD.PVI; it must be found all the same,
  // and the ProfAlign keeps the spelling given here.
  auto r = testing_support::runTool(LANDXML_BINARY,
                                       {"export", "ROAD.cr5", "--lines", "1", "--station", "12.5", "--pvi", "road",
                                        "--points", "--unit", "foot"},
                                       dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* part : {"<Imperial linearUnit=\"foot\"", "<Alignment name=\"ROAD\" staStart=\"12.5\" length=\"100\">",
                           "<Line length=\"100\">", "<Start>1000 1000 100</Start>", "<End>1000 1100</End>",
                           "<ProfAlign name=\"road\">", "<PVI>0 100</PVI>", "<PVI>1000 110</PVI>",
                           "<CgPoint name=\"1\" desc=\"START\">1000 1000 100</CgPoint>",
                           "<CgPoint name=\"2\" desc=\"AP\">1000 1100</CgPoint>",
                           "<CgPoint name=\"4\" desc=\"BM &lt;1>\">900 900 99.5</CgPoint>"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("<CgPoint name=\"3\""), std::string::npos);
}

// Every document the export writes is valid LandXML 1.2: metric and
// imperial, with and without the points, with and without a profile.
TEST(Export, EveryExportValidatesAgainstTheSchema) {
  TempFolder dir;
  // The import makes the MAINROAD job that all four exports below read, so nothing after it means
  // anything if it fails.
  ASSERT_EQ(testing_support::runTool(LANDXML_BINARY, {"import", fixture("road.xml"), "--dir", "."}, dir.path()).status, 0);
  for (const char* unit : {"meter", "USSurveyFoot"}) {
    for (bool points : {false, true}) {
      SCOPED_TRACE(std::string(unit) + (points ? " with points" : ""));
      std::vector<std::string> words{"export", "MAINROAD.cr5", "--lines", "1", "--station", "1000", "--unit", unit,
                                     "-o", "out.xml"};
      // Points and profile are switched on together, so each unit is tried with neither and with
      // both.
      if (points) words.insert(words.end(), {"--points", "--pvi", "MAINROAD.PVI"});
      auto exported = testing_support::runTool(LANDXML_BINARY, words, dir.path());
      // Every round writes the same out.xml. Stopping here keeps a failed export from being judged
      // by the file of the round before.
      ASSERT_EQ(exported.status, 0) << exported.err;
      auto valid = testing_support::runTool(XMLLINT, {"--noout", "--schema", LANDXML_SCHEMA, "out.xml"}, dir.path());
      EXPECT_EQ(valid.status, 0) << valid.err << readBytes(dir.file("out.xml"));
    }
  }
}

TEST(Export, JobsRoutegenWouldStopAtStopWithItsMessage) {
  struct Case {
    std::string sequence;
    std::vector<std::string> options;
    int status;
    std::string message;
  };
  // Status 1 is for a job that cannot be exported, 2 for an option that cannot be read. A minus
  // marks a radius point: in "1 -2 4" the radii from point 2 are 100 to point 1 and 100.5 to point
  // 4, hence the mismatch, though point 3 would have fitted at 100. Point 9 lies beyond the four
  // stored.
  const std::vector<Case> cases = {
      {"R. -2 1 3\n", {}, 1, "landxml: R.cr5: Baseline cannot begin with a radius point."},
      {"R. 1 -2 4\n", {}, 1, "landxml: R.cr5: Radii do not match> 1  -2   4"},
      {"R. 1 9\n", {}, 1, "landxml: R.cr5: ERROR! 9 is an unused point."},
      {"R. 1 2\n", {"--lines", "2-3"}, 1, "landxml: R.cr5: Sequence file has only 1 line."},
      {"R. 1 2\nR. 2 3\n", {"--lines", "2-1"}, 1, "landxml: R.cr5: Last line cannot be less than first."},
      {"R. 1 2\n", {"--pvi", "NONE"}, 1, "landxml: R.cr5: NONE.PVI does not exist."},
      {"R. 1 2\n", {"--pvi", "ONE"}, 1, "landxml: R.cr5: ERROR PVI file must have at least two entries."},
      {"R. 1\n", {}, 1, "landxml: R.cr5: sequence lines 1 to 1 give no baseline element (fewer than two points)"},
      {"R. 1* 250\n", {}, 1, "landxml: R.cr5: Sequence line 1 holds more than 200 points; a baseline takes at most 200."},
      {"R. 1 2\n", {"--lines", "a-b"}, 2, "landxml: --lines takes FIRST-LAST, sequence lines from 1, not \"a-b\""},
      {"R. 1 2\n", {"--unit", "furlong"}, 2, "landxml: --unit takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder dir;
    testing_support::writeDirectFile(dir.file("R.cr5"), 1, 4,
                                     {{1, 1100, 1000, -9999, "PC"}, {2, 1000, 1000, -9999, "RP"},
                                      {3, 1000, 1100, -9999, "PT"}, {4, 1000, 1100.5, -9999, "FAR"}});
    testing_support::writeTextFile(dir.file("R.SEQ"), c.sequence);
    // One entry is a profile too short to use. NONE.PVI is never written, which is what its case
    // relies on.
    testing_support::writeTextFile(dir.file("ONE.PVI"), "0,100,0\n");
    std::vector<std::string> words{"export", "R.cr5", "--station", "0", "-o", "out.xml"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    if (std::find(c.options.begin(), c.options.end(), "--lines") == c.options.end()) {
      words.insert(words.end(), {"--lines", "1-1"});
    }
    auto r = testing_support::runTool(LANDXML_BINARY, words, dir.path());
    EXPECT_EQ(r.status, c.status);
    // Only the beginning is compared, so a case may give just the first words of a longer message,
    // as the one for --unit does.
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
    // A refused job must leave no output behind, not even an empty or half-written document.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml")));
  }
}

TEST(List, TheRealBinaryRefusesACutFileWithTheLine) {
  TempFolder dir;
  const std::string whole = testing_support::readBytes(fixture("right_turn.xml"));
  // Cutting just before the Profile leaves the elements around it unclosed. The 14 in the expected
  // message depends on the fixture's lines up to that point, so adding or removing lines there
  // changes it.
  testing_support::writeBytes(dir.file("cut.xml"), whole.substr(0, whole.find("<Profile>")));
  auto r = testing_support::runTool(LANDXML_BINARY, {"list", "cut.xml"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "landxml: cut.xml:14: not XML: Start-end tags mismatch\n");
  EXPECT_EQ(r.out, "");
  auto help = testing_support::runTool(LANDXML_BINARY, {"import", "--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  // 29 is the length of the expected text; change both together.
  EXPECT_EQ(help.out.substr(0, 29), "Usage: landxml import FILE.xm");
}

// A job on a read-only disk or share is exported all the same.
TEST(Export, AReadOnlyJobIsExported) {
  TempFolder dir;
  testing_support::writeDirectFile(dir.file("ROAD.cr5"), 1, 2, {{1, 1000, 1000, 100, "A"}, {2, 1000, 1100, 100, "B"}});
  testing_support::writeTextFile(dir.file("ROAD.SEQ"), "Baseline. 1 2\n");
  // Only the coordinate file loses its write permission; the folder stays writable, and the
  // document goes to standard output.
  chmod(dir.file("ROAD.cr5").c_str(), 0444);
  // Root may write to a file whatever its mode, so under root the run would prove nothing without
  // giving up those rights.
  auto r = testing_support::runToolWithoutRoot(LANDXML_BINARY, {"export", "ROAD.cr5", "--lines", "1", "--station", "0"},
                                               dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<Line length=\"100\">"), std::string::npos) << r.out;
}

// SOURCE_DATE_EPOCH stands for the moment of the export, in UTC; one that is
// not a count of seconds is refused before anything is written.
TEST(Export, SourceDateEpochFixesTheDateAndTime) {
  TempFolder dir;
  testing_support::writeDirectFile(dir.file("ROAD.cr5"), 1, 2, {{1, 1000, 1000, 100, "A"}, {2, 1000, 1100, 100, "B"}});
  testing_support::writeTextFile(dir.file("ROAD.SEQ"), "Baseline. 1 2\n");
  // Full paths are used because this run is not given a folder to work in.
  const std::vector<std::string> words{"export", dir.file("ROAD.cr5"), "--lines", "1", "--station", "0", "-o", dir.file("out.xml")};
  ::setenv("SOURCE_DATE_EPOCH", "951868799", 1);
  // 951868799 is one second before 951868800, which is 11017 whole days of 86400 seconds, or
  // midnight on 1 March 2000 in UTC. The expected date is therefore the last second of a leap day,
  // and a slip in the leap year or a shift to local time would show.
  auto fixed = landxml_test::runLandxml(words);
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_NE(readBytes(dir.file("out.xml")).find(" date=\"2000-02-29\" time=\"23:59:59\""), std::string::npos);
  // The first run's document has to go, or the last check would find it and could not tell whether
  // the refused run wrote one.
  std::remove(dir.file("out.xml").c_str());
  ::setenv("SOURCE_DATE_EPOCH", "12x", 1);
  // "12x" begins with digits, so reading a number and ignoring what follows is not enough to pass.
  auto refused = landxml_test::runLandxml(words);
  ::unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "landxml: SOURCE_DATE_EPOCH: not a count of seconds since 1970: \"12x\"\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml")));
}

}  // namespace
