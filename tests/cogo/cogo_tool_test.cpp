// cogo end to end: the real binary on real files.
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::FixturePoint;
using testing_support::readBytes;
using ToolResult = testing_support::CommandResult;

// The first 30 bytes are text, then come two 32-bit numbers: the last point number at byte 30, and
// at byte 34 the first point number, or -1 in scan mode. 30 + 4 + 4 is 38.
constexpr long headerSize = 38;
constexpr long recordSize = 45;
const std::string blanks16(16, ' ');

// The record bytes ROUTEGEN writes for a gap.
std::string emptyRecord() {
  return testing_support::recordBytes(FixturePoint{-1, 0.0, 0.0, -9999.0, blanks16});
}

// k counts from 0, while the tool's messages count records from 1. In a direct-mode file that
// starts at point 1, point n is record n - 1: point 3 begins at 38 + 45 * 2 = 128. Beyond the end
// of the bytes substr gives a short text or throws, so a missing record cannot pass for a whole
// one.
std::string recordAt(const std::string& bytes, long k) {
  return bytes.substr(headerSize + recordSize * k, recordSize);
}

// GoogleTest makes a new fixture for each test, so a test starts with its own folder and cannot
// see another's files. The arguments given to cogo name files without a folder; what the test
// itself reads or writes goes through path().
class CogoTool : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  ToolResult cogo(const std::vector<std::string>& arguments) const {
    return testing_support::runTool(COGO_BINARY, arguments, folder_.path());
  }
  void writeText(const std::string& name, const std::string& text) const {
    testing_support::writeBytes(path(name), text);
  }
  // Any failure of stat counts as absent, which is enough for files the test's own folder would
  // hold.
  bool exists(const std::string& name) const {
    struct stat info {};
    return stat(path(name).c_str(), &info) == 0;
  }

 private:
  testing_support::TempFolder folder_;
};

// Points whose every field is awkward to carry through text.
std::vector<FixturePoint> awkwardPoints() {
  const double denormal = std::numeric_limits<double>::denorm_min();
  // None of the points has northing and easting both 0, which import would refuse as an empty
  // record; point 5 comes nearest, with the smallest double and its negative. The -9999.0 of point
  // 3 stands for no elevation and travels as an empty field. The descriptions hold what CSV has to
  // quote: a comma, quotes, blanks at the ends.
  return {{1, 0.1, 1e-300, -0.0, "A,B"},
          {2, -0.0, 2.0 / 3.0, 7e22, "say \"hi\""},
          {3, 7e22, -0.0, -9999.0, ""},
          {4, 4912.132034356, 5512.132034356, 1e-300, " LEAD & TRAIL "},
          {5, denormal, -denormal, 2.0 / 3.0, "SIXTEEN BYTES OK"},
          {6, 1e21, 123456789.00000001, 0.1, "6\" PIPE; KERB"}};
}

TEST_F(CogoTool, ExportAndImportGiveBackEveryRecordsBytes) {
  // Runs once on a direct-mode file and once on a scan-mode file, whose header has -1 for the
  // first point number.
  for (bool scan : {false, true}) {
    const auto points = awkwardPoints();
    testing_support::writeCoordinateFile(path("job.cr5"), scan ? -1 : 1, 6, points);
    ToolResult exported = cogo({"export", "job.cr5", "-o", "job.csv"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    ToolResult imported = cogo({"import", "job.csv", "copy.cr5"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string original = readBytes(path("job.cr5")), copy = readBytes(path("copy.cr5"));
    ASSERT_EQ(copy.size(), original.size());
    // Byte 4 of this part is byte 34 of the file, the first point number. The copy is made in
    // direct mode from point 1 even when the original is in scan mode, so a 1 is put there before
    // the comparison. The literal is given its length because it would otherwise end at its first
    // NUL.
    EXPECT_EQ(copy.substr(30), original.substr(30).replace(4, 4, std::string("\x01\0\0\0", 4)));
    // "COGO job.csv" has 12 characters, and 18 blanks fill the 30 bytes.
    EXPECT_EQ(copy.substr(0, 30), "COGO job.csv" + std::string(18, ' '));
    // The CSV of the copy is the CSV of the original, on standard output too.
    EXPECT_EQ(cogo({"export", "copy.cr5"}).out, readBytes(path("job.csv")));
    // Without this the second pass would import into an existing file and be refused, as its
    // points are already there.
    std::remove(path("copy.cr5").c_str());
  }
}

TEST_F(CogoTool, ExportWritesCsvForOtherSoftware) {
  // There is no point 8 between 7 and 9, and the export writes no line for it.
  testing_support::writeDirectFile(
      path("job.cr5"), 7, 9, {{7, 5000.0, 5300.0, -9999.0, "PC 1"}, {9, 4700.5, 5300.25, 100.0, "RP, 1"}});
  ToolResult r = cogo({"export", "job.cr5", "--header", "--order", "penzd"});
  EXPECT_EQ(r.status, 0);
  // In penzd order the easting comes first, so northing 5000 and easting 5300 are written as
  // 5300,5000. The elevation -9999.0 becomes an empty field, and the comma in "RP, 1" puts that
  // description in quotes.
  EXPECT_EQ(r.out,
            "Point,Easting,Northing,Elevation,Description\r\n7,5300,5000,,PC 1\r\n9,5300.25,4700.5,100,\"RP, "
            "1\"\r\n");
  EXPECT_EQ(r.err, "");
  ToolResult list = cogo({"list", "job.cr5", "--from", "8"});
  EXPECT_EQ(list.out,
            "Point  Northing   Easting  Elevation  Description\n"
            "    9  4700.500  5300.250    100.000  RP, 1\n");
}

TEST_F(CogoTool, ANewFileIsDirectFromTheLowestNumberOrScanInCsvOrder) {
  writeText("pts.csv", "\xEF\xBB\xBFP;N;E;Z;D\r\n12;100;200;;TWELVE\r\n\r\n10;110;210;5,5;\r\n");
  ToolResult semicolons = cogo({"import", "pts.csv", "job.cr5"});
  // "5,5" is no number: nothing is made.
  EXPECT_EQ(semicolons.status, 1);
  EXPECT_EQ(semicolons.err,
            "cogo: pts.csv:4: elevation \"5,5\" is not a finite number (leave it empty for none)\n"
            "cogo: job.cr5: not made\n");
  EXPECT_FALSE(exists("job.cr5"));

  // Point 12 comes before point 10, so that the order of the lines differs from the order of the
  // numbers. The two tabs in a row make an empty elevation.
  writeText("pts.csv", "12\t100\t200\t\tTWELVE\n10\t110\t210\t5.5\n");
  ToolResult direct = cogo({"import", "pts.csv", "job.cr5"});
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(direct.out, "job.cr5: made in direct mode with 2 points and 1 empty record\n");
  const std::string bytes = readBytes(path("job.cr5"));
  // Points 10 to 12 take three records, the middle one empty for 11: 38 + 3 * 45 is 173 bytes.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(headerSize + 3 * recordSize));
  EXPECT_EQ(testing_support::int32At(bytes, 30), 12);
  EXPECT_EQ(testing_support::int32At(bytes, 34), 10);
  EXPECT_EQ(recordAt(bytes, 0), testing_support::recordBytes({10, 110.0, 210.0, 5.5, ""}));
  EXPECT_EQ(recordAt(bytes, 1), emptyRecord());
  EXPECT_EQ(recordAt(bytes, 2), testing_support::recordBytes({12, 100.0, 200.0, -9999.0, "TWELVE"}));

  // Scan mode keeps the order of the CSV and needs no record for a gap: point 12 is record 0 and
  // point 10 is record 1, with the same bytes as in the direct-mode file.
  ToolResult scan = cogo({"import", "pts.csv", "scan.cr5", "--scan"});
  ASSERT_EQ(scan.status, 0) << scan.err;
  const std::string scanBytes = readBytes(path("scan.cr5"));
  EXPECT_EQ(testing_support::int32At(scanBytes, 30), 12);
  EXPECT_EQ(testing_support::int32At(scanBytes, 34), -1);
  EXPECT_EQ(recordAt(scanBytes, 0), recordAt(bytes, 2));
  EXPECT_EQ(recordAt(scanBytes, 1), recordAt(bytes, 0));
}

// Points 1 to 5 of a direct-mode file, 3 empty; and the same points in scan mode.
void writeJob(const std::string& file, bool scan) {
  std::vector<FixturePoint> records{{1, 10.0, 20.0, 1.0, "ONE"},
                                    {2, 11.0, 21.0, 2.0, "TWO"},
                                    {-1, 0.0, 0.0, -9999.0, blanks16},
                                    {4, 13.0, 23.0, 4.0, "FOUR"},
                                    {5, 14.0, 24.0, 5.0, "FIVE"}};
  // The records then hold 5, 2, empty, 4, 1. In direct mode a record's place follows from its
  // number, so only a scan-mode file may be mixed like this. Point 4 stays in the fourth record in
  // both modes, which later tests count on.
  if (scan) std::swap(records[0], records[4]);
  testing_support::writeCoordinateFile(file, scan ? -1 : 1, 5, records);
}

TEST_F(CogoTool, BadLinesLeaveAnExistingFileAsItWas) {
  struct Case {
    std::string csv;
    std::string err;
  };
  // Where a good line for point 6 comes first, the case also shows that good lines are held back
  // when another is refused. The last case has two bad lines and expects both messages: checking
  // goes on after the first refusal.
  const std::vector<Case> cases = {
      {"6,1,2,3,OK\n0,1,2,3,X\n",
       "cogo: pts.csv:2: point number \"0\" is not a whole number from 1 to 2147483647\n"},
      {"6,1,2,3,OK\n7,1,2,3,SEVENTEEN BYTES!!\n",
       "cogo: pts.csv:2: description \"SEVENTEEN BYTES!!\" is 17 bytes long; the coordinate file holds 16\n"},
      {"6,1,2,3,OK\n7,0,-0,3,ZERO\n",
       "cogo: pts.csv:2: northing and easting are both 0, which the coordinate file takes as an empty "
       "record\n"},
      {"6,1,2,3,OK\n6,1,2,3,AGAIN\n", "cogo: pts.csv:2: point 6 is also on line 1\n"},
      {"6,1,2,3,\"OPEN\n", "cogo: pts.csv:1: the quote that opens field 5 is never closed\n"},
      {"6,1,2,3,OK\n4,1,2,3,TAKEN\n",
       "cogo: pts.csv:2: point 4 is already in job.cr5 (--replace writes over it)\n"},
      {"6,1,2,3,OK\nx,1,2,3,NO\n2,1,2,3,TAKEN\n",
       "cogo: pts.csv:2: point number \"x\" is not a whole number from 1 to 2147483647\n"
       "cogo: pts.csv:3: point 2 is already in job.cr5 (--replace writes over it)\n"},
  };
  for (bool scan : {false, true}) {
    for (const Case& c : cases) {
      // The file is written anew for each case, so damage done in one case cannot show up in the
      // next.
      writeJob(path("job.cr5"), scan);
      const std::string before = readBytes(path("job.cr5"));
      writeText("pts.csv", c.csv);
      ToolResult r = cogo({"import", "pts.csv", "job.cr5"});
      EXPECT_EQ(r.status, 1) << c.csv;
      // The whole of standard error is compared, so an extra message fails as well. An existing
      // file is "not changed"; a new one would be "not made".
      EXPECT_EQ(r.err, c.err + "cogo: job.cr5: not changed\n") << c.csv;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(readBytes(path("job.cr5")), before) << c.csv;
    }
  }
}

TEST_F(CogoTool, RefusalsOfTheFileAsAWholeLeaveItAsItWas) {
  writeJob(path("job.cr5"), false);
  const std::string before = readBytes(path("job.cr5"));
  // The job holds four points in records 1 to 5. Point 60 would be the fifth point and, in direct
  // mode, need 60 records.
  writeText("far.csv", "60,1,2,3,FAR\n");
  ToolResult far = cogo({"import", "far.csv", "job.cr5"});
  EXPECT_EQ(far.status, 1);
  EXPECT_EQ(far.err,
            "cogo: job.cr5: the gaps between the point numbers would make 60 records for 5 points\n"
            "cogo: job.cr5: not changed\n");
  // A direct-mode file that starts at 10 has no place for point 9, which would lie before its
  // first record.
  testing_support::writeCoordinateFile(path("ten.cr5"), 10, 10, {{10, 1.0, 2.0, 3.0, "TEN"}});
  writeText("low.csv", "9,1,2,3,LOW\n");
  EXPECT_EQ(
      cogo({"import", "low.csv", "ten.cr5"}).err,
      "cogo: low.csv:1: point 9 lies below the first point number 10 of ten.cr5, which has no record for it\n"
      "cogo: ten.cr5: not changed\n");
  EXPECT_EQ(cogo({"import", "far.csv", "job.cr5", "--scan"}).err,
            "cogo: job.cr5: is already there; --scan is for making a new file\n");
  EXPECT_EQ(readBytes(path("job.cr5")), before);

  std::string many;
  for (int line = 1; line <= 25; ++line) many += "0,1,2,3\n";
  writeText("many.csv", many);
  ToolResult r = cogo({"import", "many.csv", "new.cr5"});
  EXPECT_NE(r.err.find("cogo: many.csv:20: point number"), std::string::npos);
  EXPECT_EQ(r.err.find("cogo: many.csv:21:"), std::string::npos);
  EXPECT_NE(r.err.find("cogo: many.csv: and 5 more refused lines\ncogo: new.cr5: not made\n"),
            std::string::npos);
  EXPECT_FALSE(exists("new.cr5"));
}

// A file of UTF-16 or with NUL bytes is no CSV: its "fields" would be read
// with a NUL between every two characters. So is one whose NUL comes late,
// after lines the import has already taken, or in its header row.
TEST_F(CogoTool, AFileThatIsNotTextIsRefused) {
  using namespace std::string_literals;
  // Two lines the import can take, so that a NUL after them shows that points already read do not
  // lead to a file.
  const std::string goodLines = "1,2,3,4,A\n2,2,3,4,B\n";
  // The s suffix makes strings that keep their NUL bytes; a plain literal would end at the first
  // one. The first text is in two pieces because the hex escape would otherwise take the digit 1
  // as part of itself.
  for (const std::string& bytes : {"\xFF\xFE" "1\0,\0" "2\0"s, "1,2\0,3,4\n"s, goodLines + "3,2,3,4,C\0\n"s,
                                   goodLines + "\0\n"s, "Point,North\0ing,Easting,Elevation\n"s + goodLines}) {
    writeText("pts.csv", bytes);
    ToolResult r = cogo({"import", "pts.csv", "job.cr5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cogo: pts.csv: not a text file (UTF-16?)\n");
    EXPECT_FALSE(exists("job.cr5"));
  }
}

// A job on a read-only disk or share is still read; only the import, which
// writes, is refused, with the system's reason.
TEST_F(CogoTool, AReadOnlyFileIsReadButNeverWritten) {
  writeJob(path("job.cr5"), false);
  chmod(path("job.cr5").c_str(), 0444);
  const std::string before = readBytes(path("job.cr5"));
  // Root may write to a file whatever its mode bits say, so the test would prove nothing if the
  // tool ran as root.
  const auto reader = [&](const std::vector<std::string>& arguments) {
    return testing_support::runToolWithoutRoot(COGO_BINARY, arguments, path(""));
  };
  for (const char* read : {"info", "list", "export"}) {
    ToolResult r = reader({read, "job.cr5"});
    EXPECT_EQ(r.status, 0) << read << ": " << r.err;
    EXPECT_EQ(r.out, cogo({read, "job.cr5"}).out) << read;
  }
  // Point 3 is the empty record of the job, so the line itself could be imported; what refuses it
  // is the missing write permission.
  writeText("more.csv", "3,1,2,3,MORE\n");
  ToolResult import = reader({"import", "more.csv", "job.cr5"});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, "cogo: job.cr5: cannot be opened for reading and writing: Permission denied\n");
  EXPECT_EQ(readBytes(path("job.cr5")), before);
}

TEST_F(CogoTool, ImportIntoAnExistingDirectFileFillsGapsAndExtendsIt) {
  writeJob(path("job.cr5"), false);
  const std::string before = readBytes(path("job.cr5"));
  // Point 3 goes into the record that was empty. Point 8 lies past the last point 5, so records 6
  // and 7 are made empty, and the message counts those two.
  writeText("pts.csv", "8,18,28,,EIGHT\n3,12,22,3,THREE\n");
  ToolResult r = cogo({"import", "pts.csv", "job.cr5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "job.cr5: 2 points added, 0 replaced, 2 empty records for the gaps\n");
  const std::string after = readBytes(path("job.cr5"));
  ASSERT_EQ(after.size(), static_cast<std::size_t>(headerSize + 8 * recordSize));
  // An import into an existing file leaves the text at the start of the header alone; just the
  // last point number goes up, from 5 to 8.
  EXPECT_EQ(after.substr(0, 30), before.substr(0, 30));
  EXPECT_EQ(testing_support::int32At(after, 30), 8);
  EXPECT_EQ(testing_support::int32At(after, 34), 1);
  for (long k : {0, 1, 3, 4}) EXPECT_EQ(recordAt(after, k), recordAt(before, k));
  EXPECT_EQ(recordAt(after, 2), testing_support::recordBytes({3, 12.0, 22.0, 3.0, "THREE"}));
  EXPECT_EQ(recordAt(after, 5), emptyRecord());
  EXPECT_EQ(recordAt(after, 6), emptyRecord());
  EXPECT_EQ(recordAt(after, 7), testing_support::recordBytes({8, 18.0, 28.0, -9999.0, "EIGHT"}));

  writeText("again.csv", "4,99,98,97,NEW FOUR\n");
  // The same file is refused first without --replace, so the success that follows is due to the
  // option.
  EXPECT_EQ(cogo({"import", "again.csv", "job.cr5"}).status, 1);
  ToolResult replaced = cogo({"import", "again.csv", "job.cr5", "--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.out, "job.cr5: 0 points added, 1 replaced\n");
  const std::string last = readBytes(path("job.cr5"));
  EXPECT_EQ(recordAt(last, 3), testing_support::recordBytes({4, 99.0, 98.0, 97.0, "NEW FOUR"}));
  // Everything before and after the record of point 4 has to be the same: bytes 0 to 172, and from
  // byte 218 on.
  EXPECT_EQ(last.substr(0, headerSize + 3 * recordSize), after.substr(0, headerSize + 3 * recordSize));
  EXPECT_EQ(last.substr(headerSize + 4 * recordSize), after.substr(headerSize + 4 * recordSize));
}

TEST_F(CogoTool, ImportIntoAnExistingScanFileAppendsOrReplacesTheFirstRecord) {
  writeJob(path("job.cr5"), true);
  // Point 4 a second time, at the end: the first one is the point.
  std::string bytes = readBytes(path("job.cr5")) + testing_support::recordBytes({4, 0.5, 0.5, 0.5, "SHADOW"});
  testing_support::writeBytes(path("job.cr5"), bytes);
  // Point 4 is to be replaced in place, and 9 and 3 are to be appended in the order of the lines,
  // not of their numbers.
  writeText("pts.csv", "4,99,98,97,NEW FOUR\n9,19,29,9,NINE\n3,12,22,3,THREE\n");
  EXPECT_EQ(cogo({"import", "pts.csv", "job.cr5"}).status, 1);
  ToolResult r = cogo({"import", "pts.csv", "job.cr5", "--replace"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "job.cr5: 2 points added, 1 replaced\n");
  const std::string after = readBytes(path("job.cr5"));
  // The six records, with the second point 4, grow by two. The empty record is not used for point
  // 3 in scan mode; it stays as it was, among the unchanged ones below.
  ASSERT_EQ(after.size(), bytes.size() + 2 * recordSize);
  // The header takes the highest number, 9, although point 3 is appended after it.
  EXPECT_EQ(testing_support::int32At(after, 30), 9);
  EXPECT_EQ(recordAt(after, 3), testing_support::recordBytes({4, 99.0, 98.0, 97.0, "NEW FOUR"}));
  EXPECT_EQ(recordAt(after, 5), recordAt(bytes, 5));
  EXPECT_EQ(recordAt(after, 6), testing_support::recordBytes({9, 19.0, 29.0, 9.0, "NINE"}));
  EXPECT_EQ(recordAt(after, 7), testing_support::recordBytes({3, 12.0, 22.0, 3.0, "THREE"}));
  for (long k : {0, 1, 2, 4}) EXPECT_EQ(recordAt(after, k), recordAt(bytes, k));
}

TEST_F(CogoTool, ImportWritesOverACutLastRecord) {
  for (bool scan : {false, true}) {
    writeJob(path("job.cr5"), scan);
    std::string bytes = readBytes(path("job.cr5"));
    // Adds 20 of the 45 bytes of a sixth record, as a write that was broken off would leave them.
    testing_support::writeBytes(path("job.cr5"),
                                bytes + testing_support::recordBytes({6, 1, 2, 3, "CUT"}).substr(0, 20));
    writeText("pts.csv", "7,17,27,7,SEVEN\n");
    ToolResult r = cogo({"import", "pts.csv", "job.cr5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = readBytes(path("job.cr5"));
    EXPECT_EQ(after.substr(headerSize, 5 * recordSize), bytes.substr(headerSize));
    // The size is reckoned from the file without the cut bytes, which have to be written over.
    // Direct mode needs an empty record for point 6 before point 7, scan mode just the new record.
    EXPECT_EQ(after.size(), bytes.size() + (scan ? 1 : 2) * recordSize);
    if (!scan) {
      EXPECT_EQ(recordAt(after, 5), emptyRecord());
    }
    EXPECT_EQ(recordAt(after, scan ? 5 : 6), testing_support::recordBytes({7, 17.0, 27.0, 7.0, "SEVEN"}));
  }
}

TEST_F(CogoTool, InfoTellsTheCountsAndWhatIsWrong) {
  writeJob(path("job.cr5"), false);
  ToolResult sound = cogo({"info", "job.cr5"});
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.out,
            "access mode:         direct\n"
            "first point number:  1\n"
            "last point number:   5\n"
            "records:             5\n"
            "points:              4\n"
            "empty records:       1\n"
            "problems:            0\n");
  EXPECT_EQ(sound.err, "");

  std::string cut = readBytes(path("job.cr5")) + std::string(20, 'x');
  // Two faults at once: 20 bytes too many at the end, and a last point number of 4 put in at byte
  // 30 while record 5 holds point 5. info still prints the counts, but ends with status 1.
  testing_support::writeBytes(path("job.cr5"), cut.replace(30, 4, std::string("\x04\0\0\0", 4)));
  ToolResult bad = cogo({"info", "job.cr5"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("last point number:   4\n"), std::string::npos) << bad.out;
  EXPECT_EQ(bad.err,
            "cogo: job.cr5: the last record is cut short: 20 of its 45 bytes\n"
            "cogo: job.cr5: the header's last point number 4 lies below point 5 in record 5\n");

  writeJob(path("scan.cr5"), true);
  // The sixth record repeats point 4, whose first record is the fourth in scan mode too.
  std::string twice = readBytes(path("scan.cr5")) + testing_support::recordBytes({4, 1.0, 2.0, 3.0, "AGAIN"});
  testing_support::writeBytes(path("scan.cr5"), twice);
  ToolResult scan = cogo({"info", "scan.cr5"});
  EXPECT_EQ(scan.status, 1);
  EXPECT_NE(scan.out.find("access mode:         scan\nfirst point number:  -1\n"), std::string::npos);
  EXPECT_EQ(scan.err, "cogo: scan.cr5: record 6 holds point 4 again (first in record 4)\n");

  // 20 bytes are fewer than the 38 of the header, so there is nothing to read even the counts
  // from.
  testing_support::writeBytes(path("short.cr5"), std::string(20, '\0'));
  EXPECT_EQ(cogo({"info", "short.cr5"}).err,
            "cogo: short.cr5: too short to be a coordinate file (its header alone takes 38 bytes)\n");
  EXPECT_EQ(cogo({"list", "absent.cr5"}).err, "cogo: absent.cr5: No such file or directory\n");
}

// Status 2 is for a command line that cannot be carried out as written; refused data and files
// give status 1. The files named here do not exist, so the command line has to be checked before a
// file is opened.
TEST_F(CogoTool, WrongUsageIsStatusTwoWithTheUsage) {
  ToolResult r = cogo({"import", "pts.csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "cogo: missing FILE.csv FILE.cr5\n"
            "Usage: cogo import FILE.csv FILE.cr5 [--order pnezd|penzd] [--replace] [--scan]\n");
  EXPECT_EQ(cogo({"export", "job.cr5", "--order", "nezd"}).status, 2);
  EXPECT_EQ(cogo({"list", "job.cr5", "--from", "9", "--to", "3"}).status, 2);
  ToolResult help = cogo({"import", "--help"});
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 can match just at the start, so this tests how the help begins.
  EXPECT_EQ(help.out.rfind("Usage: cogo import FILE.csv FILE.cr5", 0), 0u);
}

}  // namespace
