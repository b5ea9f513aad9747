/*
 * Checks how the text of a sequence file becomes a baseline list. Most tests hand a string to
 * load(), which counts its lines, reads the chosen ones into a list and then marks the curve
 * flags, in that order because the flags depend on the entries. Lists are filled from index 1 and
 * end at the first zero or at capacity, and entries() reads them back by that rule. The last test
 * takes the same path from a file on disk.
 */
#include "routegen/alignment/sequence_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_failure.hpp"
#include "support/run_program.hpp"

namespace routegen {
namespace {

using namespace std::string_literals;

// Stops at the first zero, so anything stored behind a zero does not show here and has to be
// checked through list.entry itself.
std::vector<std::int32_t> entries(const BaselineList& list) {
  std::vector<std::int32_t> out;
  for (int i = 1; i <= baselineCapacity && list.entry[i] != 0; ++i) out.push_back(list.entry[i]);
  return out;
}

// Index 0 is skipped to match the entries. The count is not checked, so callers must keep 1 +
// count within the flag array.
std::vector<std::int16_t> flags(const BaselineList& list, int count) {
  return std::vector<std::int16_t>(list.curveFlag.begin() + 1, list.curveFlag.begin() + 1 + count);
}

// Line numbers count data lines from 1, and a negative last means up to the final one. The
// expectation also holds for input with a format error: such an error ends the reading but still
// returns true, and only too many entries return false.
BaselineList load(const std::string& contents, int first = 1, int last = -1) {
  SequenceFile file = countSequenceLines(contents);
  BaselineList list;
  EXPECT_TRUE(loadBaselineList(file, first, last < 0 ? file.lineCount() : last, list)) << "more than 200 entries";
  markCurveFlags(list);
  return list;
}

TEST(SequenceFileTest, NameIsCoordinateNameUpToItsDotThenSEQ) {
  // The number is the length of the name up to and including its dot: "ROAD." is 5 characters.
  EXPECT_EQ(sequenceFileName("ROAD.cr5", 5), "ROAD.SEQ");
  EXPECT_EQ(sequenceFileName("C:\\JOBS\\ROAD.XYZ", 13), "C:\\JOBS\\ROAD.SEQ");
  EXPECT_EQ(sequenceFileName("jobs/road.cr5", 10), "jobs/road.SEQ");
  EXPECT_EQ(sequenceFileName("road.", 5), "road.SEQ");
}

// --- counting and the header line -------------------------------------------

std::string line79(const std::string& columns38to49 = "") {
  // Eight letters and 29 blanks fill columns 1 to 37, so the argument starts at column 38. In "
  // 1     2" the 1 then falls on column 43 and the line count ends at column 49.
  std::string line = "SEQUENCE" + std::string(29, ' ') + columns38to49;
  line.resize(79, 'x');
  return line;
}

TEST(SequenceFileTest, LineCountAndHeaderRule) {
  struct Case { std::string contents; int dataLines; bool header; const char* what; };
  const std::string body = line79();
  // A first line is a header only when every condition holds; if one fails, it is counted as data.
  // With two lines after it, a count of 2 gives 2 data lines, but a count of 3 gives 3 because the
  // first line is then data too.
  const std::vector<Case> cases = {
      {line79("     1     2") + "\r\n" + body + "\r\n" + body + "\r\n", 2, true, "header names 2 lines after it"},
      {line79("     1     3") + "\r\n" + body + "\r\n" + body + "\r\n", 3, false, "header count does not match"},
      {line79("     1  2.0x") + "\r\n" + body + "\r\n" + body, 2, true, "leading number only, last line unended"},
      {line79("     2     2") + "\r\n" + body + "\r\n" + body + "\r\n", 3, false, "no 1 at column 43"},
      {line79("     1     2") + "\r\n" + body + "\r\n" + body + "x\r\n", 3, false, "a line of 80"},
      {line79("     1     2") + "\n" + body + "\n" + body + "\n", 2, true, "lone line feeds"},
      {line79("     1     0") + "\r\n", 0, true, "a header alone"},
      {"Baseline\r\n. 1 2\r\n", 2, false, "short lines"},
      {"a\r\n\r\nb", 3, false, "an empty line counts"},
      {"a\rb\r\n", 1, false, "a lone CR stays in its line"},
      {"", 0, false, "no line at all"},
  };
  for (const Case& c : cases) {
    SequenceFile file = countSequenceLines(c.contents);
    EXPECT_EQ(file.lineCount(), c.dataLines) << c.what;
    EXPECT_EQ(file.hasHeader, c.header) << c.what;
  }
}

TEST(SequenceFileTest, MegabyteLinesAndBinaryBytesAreCounted) {
  std::string huge(1 << 20, 'x');
  // The s suffix keeps the leading zero byte; as a plain C string this would be empty.
  std::string binary = "\x00\x01\xff\x1a\x80"s;
  const std::string contents = huge + ". 4\r\n" + binary + "\r\n. 5\r\n";
  ASSERT_EQ(countSequenceLines(contents).lineCount(), 3);
  EXPECT_EQ(entries(load(contents, 1, 1)), std::vector<std::int32_t>{4});
  EXPECT_EQ(entries(load(contents, 3, 3)), std::vector<std::int32_t>{5});
}

// A lone CR is a character of its line, not a line end: in the data it is a
// format error.
TEST(SequenceFileTest, ALoneCarriageReturnStaysInItsLine) {
  // The blank completes the 5 before the CR stops the reading. In the next case the CR falls
  // inside the token, so the 5 is lost as well.
  EXPECT_EQ(entries(load(". 5 \r 6\r\n7")), std::vector<std::int32_t>{5});
  EXPECT_EQ(entries(load(". 5\r6 7")), std::vector<std::int32_t>{});
  EXPECT_EQ(entries(load("Road\r. 5\r\n6\r")), (std::vector<std::int32_t>{5, 6}));  // CR before the end dropped
}

// --- loading the baseline list ----------------------------------------------

TEST(SequenceFileTest, TokensRangesAndComments) {
  struct Case { std::string contents; std::vector<std::int32_t> list; const char* what; };
  // A format error drops the token being read and ends the whole reading, later lines included,
  // but keeps the entries already stored. In a range the marked point is stored at once and the
  // next token fills in the rest: 10* stores 10, then 15 adds 11 to 15.
  const std::vector<Case> cases = {
      {"Baseline. 100 101 -102 103 104", {100, 101, -102, 103, 104}, "plain tokens"},
      {". 10* 15 20", {10, 11, 12, 13, 14, 15, 20}, "range"},
      {". 10*15 20", {10, 11, 12, 13, 14, 15, 20}, "range without blank after the marker"},
      {". 10* 15* 20", {10, 15, 16, 17, 18, 19, 20}, "second marker cancels the first range"},
      {". 10*\r\n12 13", {10, 11, 12, 13}, "range across lines"},
      {". 5 @ 6 7\r\n8", {5, 8}, "comment to the end of the line"},
      {"@ . 1 2\r\nRoad. 3", {3}, "comment before data has started"},
      {". 5 6@ 7\r\n8", {5}, "@ after digits is a format error"},
      {"Road 12 baseline\r\nsee 3.\r\n4 5", {4, 5}, "text until the first full stop, on a later line"},
      {"Baseline.100", {100}, "full stop directly before a token"},
      {". 4 5 . 6", {4, 5}, "full stop after data started"},
      {". 1\r\n. 2", {1}, "the data-started flag is cleared once per range"},
      {". 4 05 6", {4}, "token beginning with 0"},
      {". 4 5x 6", {4}, "letter inside a token"},
      {". 4 *5 6", {4}, "marker at the start of a token"},
      {". 4 -5-6 7", {4}, "minus inside a token"},
      {". 10* 10 11", {10}, "range whose last point equals its first"},
      {". 10* 5 11", {10}, "range whose last point is below its first"},
      {". 40000* 40003", {40000, 40001, 40002, 40003}, "range beyond 16 bits"},
      {". 32766* 32768", {32766, 32767, 32768}, "range across the 16-bit limit"},
      {". 5 2147483647 2147483648 7", {5, 2147483647}, "token beyond 32 bits"},
      {". -2147483647 -2147483648 7", {-2147483647}, "negative token beyond 32 bits"},
      {". 7 " + std::string(1 << 20, '9') + " 8", {7}, "a megabyte-long token"},
      {std::string(1 << 20, 'x') + ". 5 6", {5, 6}, "a megabyte of text before the data"},
      {"\x01\xff\x00 . 5 \x7f 6"s, {5}, "binary bytes: ignored before the data, an error in it"},
      {"\x80\xfe. 5\x00 6"s, {}, "binary byte inside a token"},
  };
  for (const Case& c : cases) EXPECT_EQ(entries(load(c.contents)), c.list) << c.what;
}

TEST(SequenceFileTest, LoneMinusStoresZeroWhichEndsTheList) {
  BaselineList list = load(". 4 - 6");
  EXPECT_EQ(list.entry[1], 4);
  EXPECT_EQ(list.entry[2], 0);
  // The reading goes on after the lone minus, so the 6 is stored although no walk that stops at
  // zero reaches it.
  EXPECT_EQ(list.entry[3], 6);
  EXPECT_EQ(entries(list), std::vector<std::int32_t>{4});
}

TEST(SequenceFileTest, OnlyChosenLinesAreRead) {
  const std::string contents = "1 2\r\n. 3\r\n4\r\n. 5";
  EXPECT_EQ(entries(load(contents, 2, 3)), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(entries(load(contents, 3, 3)), std::vector<std::int32_t>{});  // no full stop: all text
  EXPECT_EQ(entries(load(contents, 1, 2)), std::vector<std::int32_t>{3});
  // A header line is not a data line.
  std::string header = line79("     1     2") + "\r\n";
  std::string first = ". 11", second = "12";
  // Both lines are padded to 79 characters, as the header rule requires; otherwise the first line
  // would count as data.
  first.resize(79, ' ');
  second.resize(79, ' ');
  EXPECT_EQ(entries(load(header + first + "\r\n" + second + "\r\n", 2, 2)), std::vector<std::int32_t>{});
  EXPECT_EQ(entries(load(header + first + "\r\n" + second + "\r\n", 1, 2)), (std::vector<std::int32_t>{11, 12}));
}

TEST(SequenceFileTest, CurveFlagsMarkRadiusPointsOnly) {
  BaselineList list = load("Baseline. 100 101 -102 103 104");
  EXPECT_EQ(flags(list, 6), (std::vector<std::int16_t>{0, 0, 1, 0, 0, 0}));
  // The -102 follows the radius point -101 and is therefore taken as its PT, so it gets no flag
  // despite its minus sign.
  list = load(". 100 -101 -102 103 -104 105");
  EXPECT_EQ(flags(list, 6), (std::vector<std::int16_t>{0, 1, 0, 0, 1, 0}));
}

// Two hundred entries fill the list; one more, however it comes (a token, a
// range, a later line), makes the lines more than a baseline: refused rather
// than cut, with the first 200 kept. A format error before the 201st ends the
// reading first, as it would anywhere.
TEST(SequenceFileTest, TwoHundredEntriesFitAndOneMoreIsRefused) {
  std::vector<std::int32_t> upTo200;
  for (int n = 1; n <= 200; ++n) upTo200.push_back(n);
  std::string tokens200 = ".";
  for (int n = 1; n <= 200; ++n) tokens200 += " " + std::to_string(n);
  EXPECT_EQ(entries(load(tokens200)), upTo200);
  EXPECT_EQ(entries(load(". 1* 199 200")), upTo200);
  // The list is exactly full when the x ends the reading, so the 7 is never reached and the lines
  // are accepted.
  EXPECT_EQ(entries(load(". 1* 200 x 7")), upTo200);

  // In the last case the range gives 199 entries, -500 is the 200th and 501 is the one too many.
  for (const std::string& tooMany : {". 1* 201"s, ". 1* 100000\r\n7"s, ". 1* 2147483647"s, tokens200 + " 201"s,
                                     ". 1* 200\r\n201"s, ". 1* 199 -500 501"s}) {
    SCOPED_TRACE(tooMany);
    const SequenceFile file = countSequenceLines(tooMany);
    BaselineList list;
    EXPECT_FALSE(loadBaselineList(file, 1, file.lineCount(), list));
    // The refused entry must not be written behind the last valid one.
    EXPECT_EQ(list.at(201), 0);
    // The one-step form reports the same refusal by returning no value.
    EXPECT_FALSE(loadBaseline(file, 1, file.lineCount()));
  }

  // A radius point as entry 200 has no PT inside the list: only it is flagged.
  BaselineList list = load(". 1* 199 -500");
  EXPECT_EQ(list.entry[200], -500);
  EXPECT_EQ(list.curveFlag[200], 1);
  EXPECT_EQ(list.curveFlag[199], 0);
  EXPECT_EQ(list.at(201), 0);
}

TEST(SequenceFileTest, LoadingEmptiesAnEarlierList) {
  // The first list has five entries and a flag at index 2. Anything left over from it would show
  // up behind the 9 or mark a curve that is not there.
  SequenceFile file = countSequenceLines(". 1 -2 3 4 5");
  BaselineList list;
  ASSERT_TRUE(loadBaselineList(file, 1, 1, list));
  markCurveFlags(list);
  ASSERT_TRUE(loadBaselineList(countSequenceLines(". 9"), 1, 1, list));
  markCurveFlags(list);
  EXPECT_EQ(entries(list), std::vector<std::int32_t>{9});
  EXPECT_EQ(list.curveFlag[2], 0);
}

// A sequence file read by its path, and the list of chosen lines with its
// curve flags in one step, as programs that read a job use them.
TEST(SequenceFileTest, ReadByPathAndLoadedWithCurveFlags) {
  testing_support::TempFolder folder;
  testing_support::writeTextFile(folder.file("ROAD.SEQ"), "first . 1 2\n. 3 -4 5 6\n7 8\n");
  const SequenceFile file = readSequenceFile(folder.file("ROAD.SEQ"));
  ASSERT_EQ(file.lineCount(), 3);
  const BaselineList list = loadBaseline(file, 2, 3).value();
  EXPECT_EQ(entries(list), (std::vector<std::int32_t>{3, -4, 5, 6, 7, 8}));
  EXPECT_EQ(flags(list, 6), (std::vector<std::int16_t>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(testing_support::fileFailureLine([&] { readSequenceFile(folder.file("NONE.SEQ")); }),
            "Cannot read " + folder.file("NONE.SEQ") + ": No such file or directory");
}

}  // namespace
}  // namespace routegen
