// The real stakeout on the test road: what it stores against what ROUTEGEN's
// A command stores, its numbering, its sheet and report, and its refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "common/files/writer_lock.hpp"
#include "stakeout/road_fixture.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using namespace stakeout_testing;
using testing_support::CommandResult;

// The header is 30 lead bytes and two four-byte numbers: the last point number at 30 and the first
// at 34, so records begin at 38.
constexpr long headerSize = 38;
// A record is a four-byte number, three eight-byte doubles and 17 description bytes: 4 + 24 + 17 =
// 45.
constexpr long recordSize = 45;

// Runs the program in the job's own folder, so that the words can name ROAD.cr5, sheet.csv and the
// like without a path.
CommandResult stakeout(const RoadJob& job, const std::vector<std::string>& words) {
  return testing_support::runTool(STAKEOUT_BINARY, words, job.folder.path());
}

// Counts whole records, as the division drops a partial one at the end. The size is made signed
// first, so a file shorter than its header gives 0 and not a huge count.
long recordCount(const std::string& bytes) { return (static_cast<long>(bytes.size()) - headerSize) / recordSize; }

// Reads the number of the record at position k, counted from 0, so in a direct-mode file position
// 12 holds point 13. A position past the end makes int32At throw, which fails the test.
std::int32_t numberAt(const std::string& bytes, long k) {
  return testing_support::int32At(bytes, static_cast<std::size_t>(headerSize + recordSize * k));
}

// Splits at each comma without regard to quotes, so it suits only tables whose fields hold no
// comma.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    // getline takes off the LF and leaves the CR, which is checked here and removed below so that
    // it does not stick to the last field.
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "a CSV line ends in CR LF";
    if (!line.empty()) line.pop_back();
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    // getline yields no field after a final comma: "a,b," would give two fields. The empty third
    // one is added here, so that rows with an empty last column keep their width.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// One offset staked by stakeout and by ROUTEGEN's A command on two copies of
// the road: the two coordinate files hold the same bytes.
TEST(StakeoutRun, OneOffsetStoresTheRecordsRoutegensACommandStores) {
  struct Case {
    const char* horizontal;
    const char* vertical;  // "" for none, as ROUTEGEN's default
    const char* every;
    const char* from;
    const char* to;
  };
  // The ranges also run outside the baseline: 990 lies before its start at 1000, and 9999 beyond
  // its end. Both programs have to clip them alike.
  const Case cases[] = {
      {"5", "-2%", "25", "1000", "1700"},
      {"-3.65", "S", "0", "1000", "9999"},
      {"0", "", "10", "1210", "1600"},
      {"-7.5+1.2", "-2%(3.65)-0.15", "12.5", "990", "1650"},
      {"2", "N", "50", "1000", "1700"},
      {"4", "S(5)0.1", "33", "1001", "1520"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical + " every " + c.every);
    RoadJob routegen, ours;
    // An empty vertical offset still takes up its line of the script. In the first case the lines
    // after ROUTEGEN's station are 5, -2%, A25, 1000 and 1700.
    const std::string script = std::string("ROAD\n1\n1\nROAD\n\n1000\n") + c.horizontal + "\n" + c.vertical + "\nA" +
                               c.every + "\n" + c.from + "\n" + c.to + "\n\nE";
    const auto run = testing_support::runProgram(ROUTEGEN_BINARY, routegen.folder.path(), script);
    ASSERT_EQ(run.status, 0) << run.output;
    // The two parts become one word, "5:-2%" in the first case. Without a vertical offset the
    // colon is left out too, giving "0" in the third.
    std::string offset = c.horizontal;
    if (*c.vertical != '\0') offset += std::string(":") + c.vertical;
    const auto staked = stakeout(ours, jobWords("stake", {"--offset", offset, "--every", c.every, "--from", c.from,
                                                          "--to", c.to}));
    ASSERT_EQ(staked.status, 0) << staked.err;
    // The road starts with 12 records. Without this check two files that neither program had added
    // to would compare equal and the case would pass.
    ASSERT_GT(recordCount(ours.bytes()), 12);
    // Compared inside EXPECT_TRUE so that a failure prints the two record counts and not the
    // binary contents of both files.
    EXPECT_TRUE(ours.bytes() == routegen.bytes()) << "stakeout stored " << recordCount(ours.bytes())
                                                  << " records, ROUTEGEN " << recordCount(routegen.bytes());
  }
}

TEST(StakeoutRun, SeveralOffsetsAreNumberedInStationOrderWithTheirSheet) {
  RoadJob job;
  // The start is given as 10+00 and the end as 1100, so both ways of writing a station are read
  // here.
  const auto run = stakeout(job, jobWords("stake", {"--from", "10+00", "--to", "1100", "--every", "50", "--offset",
                                                    "-3.65:-2%", "--offset", "0", "--offset", "3.65:-2%",
                                                    "--sheet", "sheet.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // 1000, 1050, 1100 stepped and 1100 again as the PC, at three offsets.
  const std::vector<std::string> expected[] = {
      {"Point", "Station", "Offset", "Kind", "Northing", "Easting", "Elevation", "Description"},
      {"13", "1000.0000", "-3.6500", "POB", "5003.6500", "2000.0000", "49.9270", "10+00.00\\Lt3.65"},
      {"14", "1000.0000", "0.0000", "POB", "5000.0000", "2000.0000", "50.0000", "10+00.00\\Rt0.00"},
      {"15", "1000.0000", "3.6500", "POB", "4996.3500", "2000.0000", "49.9270", "10+00.00\\Rt3.65"},
      {"16", "1050.0000", "-3.6500", "interval", "5003.6500", "2050.0000", "50.9270", "10+50.00\\Lt3.65"},
  };
  const auto rows = csvRows(job.bytes("sheet.csv"));
  // A heading row, then four stations at three offsets each.
  ASSERT_EQ(rows.size(), 1u + 12u);
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
  // Rows 1 to 9 are the three stepped stations, so the last three rows are the PC at its three
  // offsets.
  for (std::size_t i = 10; i < 13; ++i) EXPECT_EQ(rows[i][3], "PC");
  const std::string bytes = job.bytes();
  ASSERT_EQ(recordCount(bytes), 12 + 12);
  // In a direct-mode file the record at position k holds point k + 1, so the twelve new points 13
  // to 24 stand at positions 12 to 23.
  for (long k = 12; k < 24; ++k) EXPECT_EQ(numberAt(bytes, k), k + 1);
  // The header's last point number has to move with the appended records, from 12 to 24.
  EXPECT_EQ(testing_support::int32At(bytes, 30), 24);
  // The same table on standard output, aligned, and what was done.
  EXPECT_NE(run.out.find("   13  1000.0000  -3.6500  POB       5003.6500  2000.0000    49.9270  10+00.00\\Lt3.65\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("ROAD.cr5: 12 points stored, points 13 to 24\n"), std::string::npos) << run.out;
}

TEST(StakeoutRun, NumbersThatHoldAPointArePassedOverAndFarOnesNeedLeave) {
  RoadJob job;
  const std::vector<std::string> stake = {"--from", "1000", "--to", "1050", "--every", "25"};
  // Puts the common range in front of the options that differ, so each run below stakes three
  // stations: 1000, 1025 and 1050.
  auto words = [&](std::vector<std::string> more) {
    more.insert(more.begin(), stake.begin(), stake.end());
    return jobWords("stake", more);
  };
  // 9 is an empty record; 10, 11 and 12 are baseline points.
  auto run = stakeout(job, words({"--first-point", "9"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string bytes = job.bytes();
  EXPECT_EQ(numberAt(bytes, 8), 9);
  EXPECT_EQ(recordCount(bytes), 14);
  EXPECT_EQ(numberAt(bytes, 12), 13);
  EXPECT_EQ(numberAt(bytes, 13), 14);
  // 15 + 50 lies far beyond the end: refused, the file left as it was.
  run = stakeout(job, words({"--first-point", "64"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "stakeout: ROAD.cr5: point 64 lies 50 beyond the end of the file (point 14); --allow-gap "
                     "fills the gap with empty records\n");
  EXPECT_TRUE(job.bytes() == bytes);
  run = stakeout(job, words({"--first-point", "63"}));
  ASSERT_EQ(run.status, 0) << run.err;
  bytes = job.bytes();
  // The points become 63, 64 and 65, and the file has to reach the last of them.
  ASSERT_EQ(recordCount(bytes), 65);
  // Points 15 to 62 were skipped, so the records at positions 14 to 61 are empty ones, numbered
  // -1.
  for (long k = 14; k < 62; ++k) EXPECT_EQ(numberAt(bytes, k), -1) << "record " << k;
  EXPECT_EQ(numberAt(bytes, 62), 63);
  // From point 65 to 200 is far over the limit, but --allow-gap lifts it. The three points end at
  // 202, which is both the record count and the header's last number.
  run = stakeout(job, words({"--first-point", "200", "--allow-gap"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(recordCount(job.bytes()), 202);
  EXPECT_EQ(testing_support::int32At(job.bytes(), 30), 202);
}

// With -1 as the first point number, a record's position says nothing about its number. The points
// are stored in reverse, so code that worked out a position from a number would hit the wrong
// record.
TEST(StakeoutRun, AScanModeFileTakesThePointsAtItsEnd) {
  RoadJob job;
  auto points = roadPoints();
  std::reverse(points.begin(), points.end());
  testing_support::writeCoordinateFile(job.file("ROAD.cr5"), -1, 12, points);
  const auto run = stakeout(job, jobWords("stake", {"--from", "1000", "--to", "1050", "--every", "50",
                                                    "--first-point", "2"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = job.bytes();
  // The fixture's list has 11 points, as number 9 is absent, and two stations are staked. Both
  // records are appended, although 9 is lower than numbers already in the file.
  ASSERT_EQ(recordCount(bytes), 11 + 2);
  EXPECT_EQ(numberAt(bytes, 11), 9);  // the first number no record holds
  EXPECT_EQ(numberAt(bytes, 12), 13);
  // The last point number rises from 12 to 13, while the first stays -1, so the file remains in
  // scan mode.
  EXPECT_EQ(testing_support::int32At(bytes, 30), 13);
  EXPECT_EQ(testing_support::int32At(bytes, 34), -1);
}

TEST(StakeoutRun, ADryRunPrintsTheSheetAndWritesNothing) {
  RoadJob job;
  const std::string before = job.bytes();
  const auto run = stakeout(job, jobWords("stake", {"--every", "100", "--offset", "2", "--key-stations", "--dry-run"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(job.bytes() == before);
  EXPECT_NE(run.out.find(" high point "), std::string::npos) << run.out;
  // The search text stops before the last point number, so the test does not depend on how many
  // key stations the road has. The numbering starts at 13 as it would in a real run.
  EXPECT_NE(run.out.find("points would be stored, points 13 to "), std::string::npos) << run.out;
}

// One writer per job: while another program holds the job's coordinate file
// (ROUTEGEN staking into it, a tool importing), a stake is refused at once and
// changes nothing; a dry run, which only reads, goes on; once the other has
// let go the stake goes in.
TEST(StakeoutRun, AStakeIntoAFileAnotherWriterHoldsIsRefusedAndChangesNothing) {
  RoadJob job;
  const std::string before = job.bytes();
  const std::vector<std::string> words = jobWords("stake", {"--every", "100", "--offset", "2"});
  {
    // The lock is held until the end of this block. Both runs inside need it, and the stake after
    // the block needs it gone.
    const files::WriterLock other(job.file("ROAD.cr5"));
    // If the lock were not obtained, the stake below would go through and the test would say
    // nothing about refusal, so it stops here.
    ASSERT_TRUE(other.holds());
    // Run without a Windows twin: the twin's copy of the folder is not held.
    std::vector<std::string> command{STAKEOUT_BINARY};
    command.insert(command.end(), words.begin(), words.end());
    const auto refused = testing_support::runCommandApart(command, job.folder.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "stakeout: ROAD.cr5: in use by another program\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(job.bytes() == before);
    // Added to the command only, not to words, so the last stake after the block is a real one.
    command.push_back("--dry-run");
    EXPECT_EQ(testing_support::runCommandApart(command, job.folder.path()).status, 0);
  }
  const auto stored = stakeout(job, words);
  EXPECT_EQ(stored.status, 0) << stored.err;
  EXPECT_GT(job.bytes().size(), before.size());
}

TEST(StakeoutRun, StakedPointsCheckBackOnTheDesignAndMissesAreMeasured) {
  RoadJob job;
  // Up to the angle point, on whose inner side a point checks back on the
  // tangent after it (its perpendicular foot lies there).
  ASSERT_EQ(stakeout(job, jobWords("stake", {"--to", "1500", "--every", "50", "--offset", "0", "--offset", "3:-2%"}))
                .status,
            0);
  const auto exported = testing_support::runTool(COGO_BINARY, {"export", "ROAD.cr5"}, job.folder.path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  // Point 16 (station 1050, 3 right) measured 0.03 ahead, point 17 (1100 on
  // the centre line) 0.05 high, and a point 99 that was not staked.
  std::string csv = exported.out;
  // A fatal assertion leaves only this lambda, not the test. It is there so that a text the export
  // does not hold is reported by name and never passed to replace as a position.
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = csv.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    csv.replace(at, from.size(), to);
  };
  replace("16,4997,2050,50.94,", "16,4997,2050.03,50.94,");
  replace("17,5000,2100,52,", "17,5000,2100,52.05,");
  csv += "99,4990,2060,51,CHECK\r\n";
  testing_support::writeBytes(job.file("measured.csv"), csv);
  const auto run = stakeout(job, jobWords("check", {"--vertical", "-2%", "measured.csv", "-o", "report.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = csvRows(job.bytes("report.csv"));
  // Makes sure that the loop below has staked points to look at and not just the baseline's 12.
  ASSERT_GT(rows.size(), 20u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Point", "Station", "Offset", "Design", "Measured", "Cut/fill", "dN",
                                               "dE", "dZ", "Miss", "Along", "Across", "Note"}));
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 13u);
    const std::string& point = row[0];
    // Skips the heading and the baseline points. The heading has to be tested first, because stoi
    // throws on a word.
    if (point == "Point" || std::stoi(point) <= 12) continue;
    SCOPED_TRACE("point " + point);
    // The line runs east, so 0.03 more easting is all along the line: the station grows to 1050.03
    // and nothing is left across it.
    if (point == "16") {
      EXPECT_EQ(row[1], "1050.0300");
      EXPECT_EQ(row[9], "0.0300");
      EXPECT_EQ(row[10], "0.0300");
      EXPECT_EQ(row[11], "0.0000");
    } else if (point == "17") {
      // The measured 52.05 lies above the design 52, which is reported as a cut.
      EXPECT_EQ(row[5], "C 0.0500");
      EXPECT_EQ(row[8], "0.0500");
    } else if (point == "99") {
      // Point 99 has no staked position to compare with, so it gets a station, offset and cut/fill
      // but an empty Miss.
      EXPECT_EQ(row[12], "");
      EXPECT_EQ(row[1], "1060.0000");
      EXPECT_EQ(row[2], "10.0000");
      EXPECT_EQ(row[3], "51.0000");  // 51.2 on the centre line, 10 at -2 %
      EXPECT_EQ(row[5], "0.0000");
      EXPECT_EQ(row[9], "");
    } else {
      EXPECT_EQ(row[5], "0.0000");
      EXPECT_EQ(row[9], "0.0000");
    }
  }
  // Without --tolerance the limit is 0.02, and both changed points exceed it. Point 17 is exact in
  // plan, so its height alone puts it on the list.
  EXPECT_NE(run.out.find("outside 0.0200: 2 points: 16, 17\n"), std::string::npos) << run.out;
  // Without -o the table is on standard output.
  const auto shown = stakeout(job, jobWords("check", {"--vertical", "-2%", "measured.csv", "--tolerance", "0.04"}));
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("\n   99  1060.0000    10.0000  51.0000   51.0000    0.0000\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("outside 0.0400: 1 point: 17\n"), std::string::npos) << shown.out;
}

TEST(StakeoutRun, StationAnswersForOnePoint) {
  RoadJob job;
  auto run = stakeout(job, jobWords("station", {"--vertical", "S", "--at", "4997,2050,51"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The expected design comes from the fixture's own formulas: the profile at 1050 plus 3 times
  // the cross slope on the right at that station. The letter C in the text below holds only while
  // this stays under 51.
  const double design = profileAt(1050) + 3 * superelevationAt(1050, 3);
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "Station: 1050.0000 (10+50.00)\nOffset: 3.0000 right\nDesign elevation: %.4f\nElevation: 51.0000\n"
                "Cut/fill: C %.4f\n",
                design, 51 - design);
  EXPECT_EQ(run.out, expected);
  // The baseline starts at easting 2000, so a point at 1980 lies 20 before it and has no station
  // to report.
  run = stakeout(job, jobWords("station", {"--at", "5000,1980"}));
  EXPECT_EQ(run.out, "Off the baseline: 20.0000 before its start\n");
}

TEST(StakeoutRun, WrongUsageIsStatusTwoAndNothingIsRead) {
  RoadJob job;
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  // Rows without jobWords leave out options that it supplies, such as --lines or the profile. It
  // also supplies --station, which is why giving that once more counts as twice.
  const Case cases[] = {
      {{"stake", "ROAD.cr5", "--station", "0"}, "missing --lines FIRST-LAST"},
      {jobWords("stake", {"--offset", "abc"}), "--offset takes H or H:V"},
      {jobWords("stake", {"--offset", "3.65:2..5%"}), "--offset 3.65:2..5%: takes a vertical offset"},
      {jobWords("stake", {"--from", "1200", "--to", "1100"}), "--to lies before --from"},
      {jobWords("stake", {"--every", "-5"}), "--every takes a station interval not below 0"},
      {jobWords("stake", {"--station", "12+3"}), "option --station given twice"},
      {{"stake", "ROAD.cr5", "--lines", "1", "--station", "1000", "--offset", "3:-2%"}, "needs the profile"},
      {jobWords("stake", {"--sheet", "ROAD.cr5"}), "--sheet takes a name ending in .csv"},
      {jobWords("stake", {"--every", "0.00001"}), "--every 0.00001 would stake more than 10000000 points"},
      {jobWords("check", {}), "missing JOB.cr5 MEASURED.csv"},
      {jobWords("check", {"m.csv", "--vertical", "2%x"}), "--vertical takes a vertical offset"},
      {jobWords("station", {"--at", "1,2,3,4"}), "--at takes NORTHING,EASTING"},
  };
  const std::string before = job.bytes();
  for (const Case& c : cases) {
    const auto run = stakeout(job, c.words);
    EXPECT_EQ(run.status, 2) << c.message << ": " << run.err;
    // The message is searched for, not compared whole, since the usage text has to be in the same
    // output.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: stakeout "), std::string::npos) << run.err;
  }
  EXPECT_TRUE(job.bytes() == before);
}

TEST(StakeoutRun, RefusalsNameTheFileAndChangeNothing) {
  RoadJob job;
  testing_support::writeBytes(job.file("bad.csv"), "1,5000,2000,50,A\r\n2,x,2010,50,B\r\n");
  // Only the coordinate file is copied, so ROAD2 is a job without a sequence file.
  testing_support::writeBytes(job.file("ROAD2.cr5"), job.bytes());
  // Taken away for the first case, whose vertical offset S needs it. The other cases do not use S.
  std::remove(job.file("ROAD.SUP").c_str());
  testing_support::writeBytes(job.file("ONE.PVI"), "0,100,0\r\n");
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const Case cases[] = {
      {jobWords("stake", {"--offset", "3:S"}), "stakeout: ROAD.SUP: No valid superelevation file was found.\n"},
      {{"stake", "NONE.cr5", "--lines", "1", "--station", "0"}, "stakeout: NONE.cr5: File does not exist.\n"},
      {{"stake", "ROAD2.cr5", "--lines", "1", "--station", "0"}, "stakeout: ROAD2.cr5: Sequence file does not exist.\n"},
      {{"stake", "ROAD.cr5", "--lines", "3", "--station", "0"}, "stakeout: ROAD.cr5: Sequence file has only 2 lines.\n"},
      {jobWords("stake", {"--from", "2000"}), "stakeout: ROAD.cr5: no station of the baseline lies in the range "
                                              "asked for\n"},
      {jobWords("check", {"bad.csv"}), "stakeout: bad.csv:2: "},
      {{"stake", "ROAD.cr5", "--lines", "1", "--station", "1000", "--pvi", "none"},
       "stakeout: none: NONE.PVI does not exist.\n"},
      {{"stake", "ROAD.cr5", "--lines", "1", "--station", "1000", "--pvi", "ONE.PVI"},
       "stakeout: ROAD.cr5: ERROR PVI file must have at least two entries.\n"},
  };
  const std::string before = job.bytes();
  for (const Case& c : cases) {
    const auto run = stakeout(job, c.words);
    EXPECT_EQ(run.status, 1) << run.err;
    // Only the beginning is compared, because the row for bad.csv gives just the file and line and
    // leaves the reason open.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  }
  // A sheet that standard output cannot take stores nothing.
  const auto full = testing_support::runCommandApart(
      {"/bin/sh", "-c", std::string(STAKEOUT_BINARY) + " stake ROAD.cr5 --lines 1 --station 1000 --every 50 >/dev/full"},
      job.folder.path());
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "stakeout: standard output: No space left on device\n");
  EXPECT_TRUE(job.bytes() == before);
}

}  // namespace
