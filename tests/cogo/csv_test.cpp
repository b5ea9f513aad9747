/*
 * Holds the CSV reader, the point lines built on it and the CSV writer against tables of expected
 * results, and against a second way to the same answer where there is one. Small helpers turn a
 * text into plain values that can be compared. The readers get a text whole or in blocks of a few
 * bytes, and the result must not depend on where the cuts fall. The writer's numbers are compared
 * with those of std::to_chars, and its lines are read back through the point reader; doubles are
 * compared by their bits where the sign of a zero or the last digit counts.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cogo/csv_reader.hpp"
#include "cogo/csv_writer.hpp"
#include "cogo/point_lines.hpp"
#include "cogo/small_blocks.hpp"

namespace {

using cogo::FieldOrder;

// One record in a form that can be compared with ==. The line is the one the record begins on, so
// after a quoted field with a line break inside, the next record's line goes up by two.
struct Row {
  long line;
  std::vector<std::string> fields;
  std::string fault;
  bool operator==(const Row&) const = default;
};

using cogo_testing::SmallBlocks;

// A blockSize of 0 reads the text whole; any other size cuts it into blocks. The reader fills the
// same record at each call, so the fields are copied into a row before the next one.
std::vector<Row> rowsOf(const std::string& text, std::size_t blockSize = 0) {
  std::vector<Row> rows;
  SmallBlocks blocks(text, blockSize);
  // Over blocks the separator is handed in, as found in the whole text; both ways then have to
  // give the same rows.
  cogo::CsvReader reader = blockSize == 0 ? cogo::CsvReader(text) : cogo::CsvReader(blocks, cogo::separatorOf(text));
  cogo::CsvRecord record;
  while (reader.next(record)) {
    Row row{record.line, {}, record.fault};
    for (const auto& field : record.fields) row.fields.push_back(field.text);
    rows.push_back(row);
  }
  return rows;
}

TEST(CsvReader, ReadsRecordsAsRfc4180LaysThemOut) {
  struct Case {
    std::string text;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"1,2,3\n4,5,6", {{1, {"1", "2", "3"}, ""}, {2, {"4", "5", "6"}, ""}}},
      {"\xEF\xBB\xBF"
       "a,b\r\n\r\n  \r\nc,\r\n",
       {{1, {"a", "b"}, ""}, {4, {"c", ""}, ""}}},
      {"1,\"A, \"\"B\"\"\",x\n", {{1, {"1", "A, \"B\"", "x"}, ""}}},
      {"1,\"two\r\nlines\",x\n2,y\n", {{1, {"1", "two\r\nlines", "x"}, ""}, {3, {"2", "y"}, ""}}},
      {"1,6\" PIPE,\"\"\n", {{1, {"1", "6\" PIPE", ""}, ""}}},
      {"1\t2,5\t3\n4\t5\t6\n", {{1, {"1", "2,5", "3"}, ""}, {2, {"4", "5", "6"}, ""}}},
      {"1;2;\"a;b\"\n", {{1, {"1", "2", "a;b"}, ""}}},
      // Not every line holds a tab: the comma stays the separator.
      {"1\t2\n3,4\n", {{1, {"1\t2"}, ""}, {2, {"3", "4"}, ""}}},
      {"1,\"a\"b,c\n2,d\n",
       {{1, {"1", "a"}, "text after the closing quote of field 2"}, {2, {"2", "d"}, ""}}},
      {"1,2\n3,\"open\n4,5\n",
       {{1, {"1", "2"}, ""}, {2, {"3", "open\n4,5\n"}, "the quote that opens field 2 is never closed"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(c.text), c.rows) << c.text;
    // Sizes this small put a cut inside the three-byte mark, between CR and LF and between doubled
    // quotes, where the reader has to remember what it saw in the block before.
    for (std::size_t size : {1, 2, 3, 7}) EXPECT_EQ(rowsOf(c.text, size), c.rows) << c.text << " in blocks of " << size;
  }
}

TEST(CsvReader, KeepsAFewFieldsOfAFewKilobytesOfAnyLine) {
  const std::string huge(3 * cogo::keptFieldBytes, 'x');
  // The 1 and the long field make two fields, and the 100 commas after them add 100 empty ones,
  // which gives the 102 below.
  cogo::CsvReader reader("1," + huge + std::string(100, ',') + "\n2\n");
  cogo::CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fieldCount, 102u);
  EXPECT_EQ(record.fields.size(), cogo::keptFields);
  // The kept text is cut at keptFieldBytes, but length still tells the full size, so a message can
  // name it.
  EXPECT_EQ(record.fields[1].text, huge.substr(0, cogo::keptFieldBytes));
  EXPECT_EQ(record.fields[1].length, huge.size());
  // What is not kept has still to be read past, or the next record would start in the middle of
  // this line.
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.line, 2);
}

TEST(SurveyText, RefusesWideTextAndNulBytesAndFindsTheSeparator) {
  struct Case {
    std::string text;
    bool isText;
    char separator;
  };
  // A string made from a bare literal ends at its first NUL, so the cases that start with FF FE
  // and FE FF are refused for the mark alone. The last two give their lengths to keep the NULs;
  // the very last has no mark, and its NUL bytes are what refuses it.
  const std::vector<Case> cases = {
      {"1,2\n", true, ','},
      {"1;2\n3;4", true, ';'},
      {"\xEF\xBB\xBF" "1\t2\n", true, '\t'},
      {"\xFF\xFE" "1\0,\0", false, ','},
      {"\xFE\xFF" "\0" "1", false, ','},
      {std::string("\0\0\xFE\xFF", 4), false, ','},
      {std::string("1\0,\0" "2\0", 6), false, ','},
  };
  for (const Case& c : cases) {
    files::TextBlocks blocks(c.text);
    const cogo::TextSurvey survey = cogo::surveyText(blocks);
    EXPECT_EQ(survey.text, c.isText) << c.text;
    // For a refused text the separator in the table is a filler and is not compared.
    if (c.isText) {
      EXPECT_EQ(survey.separator, c.separator) << c.text;
    }
  }
}

// With == the values 0.0 and -0.0 are equal; their bits differ in the sign.
std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The default stands for an --order pnezd on the command line. A test that wants the header row to
// decide has to pass std::nullopt.
cogo::PointLines linesOf(const std::string& text, std::optional<FieldOrder> order = FieldOrder::pnezd) {
  return cogo::readPointLines(text, order);
}

TEST(PointLines, TakeHeaderRowDescriptionsAndBothOrders) {
  // Blanks around an unquoted field are dropped, those inside quotes are kept, and the description
  // may be left out altogether. An elevation of -0 is a real elevation and keeps its sign, whereas
  // an empty one becomes noElevation.
  auto lines = linesOf(
      "Point,Northing,Easting,Elevation,Description\n"
      "7, 100.5 ,200.25,,  SIGN POST  \n"
      "8,1,2,3,\" KERB \"\n"
      "9,1,2,-0\n");
  // The message is built just when the check fails, so refusals[0] is not touched while the list
  // is empty.
  ASSERT_TRUE(lines.refusals.empty()) << lines.refusals[0].reason;
  ASSERT_EQ(lines.points.size(), 3u);
  const auto& sign = lines.points[0];
  EXPECT_EQ(sign.line, 2);
  EXPECT_EQ(sign.point.number, 7);
  EXPECT_EQ(sign.point.northing, 100.5);
  EXPECT_EQ(sign.point.easting, 200.25);
  EXPECT_EQ(sign.point.elevation, routegen::noElevation);
  EXPECT_EQ(sign.point.description, "SIGN POST");
  EXPECT_EQ(lines.points[1].point.description, " KERB ");
  EXPECT_TRUE(std::signbit(lines.points[2].point.elevation));
  EXPECT_EQ(lines.points[2].point.description, "");

  // In penzd order the second field is the easting, so 100.5 goes there and 200.25 to the
  // northing.
  auto swapped = linesOf("7,100.5,200.25,1,A\n", FieldOrder::penzd);
  ASSERT_EQ(swapped.points.size(), 1u);
  EXPECT_EQ(swapped.points[0].point.northing, 200.25);
  EXPECT_EQ(swapped.points[0].point.easting, 100.5);
}

TEST(PointLines, RefuseEveryBadLineWithItsReason) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // 2147483648 is one more than a 32-bit signed number can hold, and 1e999 is beyond the largest
  // double. Both zeros count as 0 whatever their sign. Long texts are quoted up to 40 characters:
  // the P and 39 of its 99 sevens. The number of 5001 bytes is a 1 with 5000 zeros.
  const std::vector<Case> cases = {
      {"0,1,2,3,A", "point number \"0\" is not a whole number from 1 to 2147483647"},
      {"2147483648,1,2,3,A", "point number \"2147483648\" is not a whole number from 1 to 2147483647"},
      {"12.5,1,2,3,A", "point number \"12.5\" is not a whole number from 1 to 2147483647"},
      {",1,2,3,A", "no point number"},
      {"5,,2,3,A", "no northing"},
      {"5,1,east,3,A", "easting \"east\" is not a finite number"},
      {"5,1e999,2,3,A", "northing \"1e999\" is not a finite number"},
      {"5,1,inf,3,A", "easting \"inf\" is not a finite number"},
      {"5,1,2,nan,A", "elevation \"nan\" is not a finite number (leave it empty for none)"},
      {"5,0,0,3,A", "northing and easting are both 0, which the coordinate file takes as an empty record"},
      {"5,-0,0.0,3,A", "northing and easting are both 0, which the coordinate file takes as an empty record"},
      {"5,1,2,3,SEVENTEEN BYTES!!",
       "description \"SEVENTEEN BYTES!!\" is 17 bytes long; the coordinate file holds 16"},
      {"5,1,2,3,\"TAB\tIN\"", "the description holds a control character"},
      {"5,1,2",
       "the line has 3 fields; a point line has 4 or 5: point number, northing, easting, elevation, "
       "description"},
      {"5,1,2,3,A,B",
       "the line has 6 fields; a point line has 4 or 5: point number, northing, easting, elevation, "
       "description"},
      {"5,1,2,3,\"A\"B", "text after the closing quote of field 5"},
      // What a message quotes is cut and shows control characters.
      {"5,\x1b[31m,2,3,A", "northing \"\\x1B[31m\" is not a finite number"},
      {"5,1,2,3," + std::string(500, 'D'), "description \"" + std::string(40, 'D') + "...\" is 500 bytes long; the coordinate file holds 16"},
      {"P" + std::string(99, '7') + ",1,2,3", "point number \"P" + std::string(39, '7') + "...\" is not a whole number from 1 to 2147483647"},
      {"5,1" + std::string(5000, '0') + ",2,3", "northing \"1" + std::string(39, '0') + "...\" is 5001 bytes long, too long for a number"},
  };
  for (const Case& c : cases) {
    // The bad line stands between two good ones, which must both come through. The first line
    // starts with a number, so it is a point and the bad line cannot be taken for a header row.
    auto lines = linesOf("1,10,20,30,FIRST\n" + c.line + "\n3,10,20,30,LAST\n");
    ASSERT_EQ(lines.refusals.size(), 1u) << c.line;
    EXPECT_EQ(lines.refusals[0].line, 2) << c.line;
    EXPECT_EQ(lines.refusals[0].reason, c.reason) << c.line;
    EXPECT_EQ(lines.points.size(), 2u) << c.line;
  }
}

// The points and refusals of a text read a few bytes at a time.
struct ReadLines {
  // Good points are collected even when other lines are refused, so both lists can be filled by
  // one text.
  std::vector<routegen::PointRecord> points;
  std::vector<std::pair<long, std::string>> refusals;
};
// The points come one at a time through the callback while the text is read; the refusals are
// taken from the result at the end. They are stored as pairs, which compare with == as they are.
ReadLines readInBlocks(const std::string& text, std::size_t blockSize) {
  SmallBlocks blocks(text, blockSize);
  ReadLines read;
  const cogo::CheckedLines checked =
      cogo::checkPointLines(blocks, cogo::separatorOf(text), FieldOrder::pnezd,
                            [&](const routegen::PointRecord& point) { read.points.push_back(point); });
  for (const auto& r : checked.refusals.first()) read.refusals.emplace_back(r.line, r.reason);
  return read;
}

// Most lines take a quick way through the reader; a quoted point number
// sends the same line the general way. Both must give the same point, to
// the bit, or the same refusal; and so must any cut of the text into blocks.
TEST(PointLines, QuickAndGeneralReadingsAgree) {
  // Each tail begins with the comma after the point number, so the test can put 1 or "1" in front.
  // Add new tails before the last one: its open quote runs on over the line end, and in the joined
  // file further down it would draw in whatever follows, up to the next quote.
  const std::vector<std::string> tails = {
      ",5000.7309999999998,19999.587300000001,100.001,EP LEFT",
      ", 1.5 ,\t2.25\t,,  SIGN POST  ",
      ",+7,-0,-0,\"SHOULDER, LEFT\"",
      ",1e3,.5,5.,\"\"\"A\"\" FRAME\"",
      ",123456789012345678901234,0.1,-1e-300,6\" PIPE",
      ",1,2,3",
      ",1,2,3,",
      ",1,2,3,\"\"",
      ",1,2,3,SIXTEEN BYTES OK",
      ",1,2,3,SEVENTEEN BYTES!!",
      ",1,2,3,\"A\" ",
      ",1,2,3,A\rB",
      ",1,2,3,A,B",
      ",1,2",
      ",0,0,3,ZERO",
      ",1,2,nan,A",
      ",1,2,3,\"OPEN",
  };
  for (const std::string& tail : tails) {
    // The empty end makes the tested line the last of the text, with no line break to stop it.
    for (const char* end : {"\n", "\r\n", ""}) {
      // The first line is always read the general way (it may be a header row).
      const std::string first = "1000,1,2,3,FIRST\n";
      // A block of 1 << 20 bytes is larger than the text, so there is no cut to influence this
      // comparison.
      const ReadLines quick = readInBlocks(first + "1" + tail + end, 1 << 20);
      const ReadLines general = readInBlocks(first + "\"1\"" + tail + end, 1 << 20);
      // These stop the test on a difference, so the loop below can use the same index for both
      // lists.
      ASSERT_EQ(quick.points.size(), general.points.size()) << tail;
      ASSERT_EQ(quick.refusals, general.refusals) << tail;
      for (std::size_t i = 0; i < quick.points.size(); ++i) {
        EXPECT_EQ(quick.points[i].number, general.points[i].number);
        EXPECT_EQ(bitsOf(quick.points[i].northing), bitsOf(general.points[i].northing)) << tail;
        EXPECT_EQ(bitsOf(quick.points[i].easting), bitsOf(general.points[i].easting)) << tail;
        EXPECT_EQ(bitsOf(quick.points[i].elevation), bitsOf(general.points[i].elevation)) << tail;
        EXPECT_EQ(quick.points[i].description, general.points[i].description) << tail;
      }
    }
  }
  std::string file = "Point,Northing,Easting,Elevation,Description\r\n\r\n";
  // Each tail gets a number of its own, so none is refused as seen before, and the line ends
  // alternate between CR LF and LF.
  for (std::size_t i = 0; i < tails.size(); ++i) file += std::to_string(i + 1) + tails[i] + (i % 2 ? "\n" : "\r\n");
  // The description of 5000 letters is longer than the largest block below, 4097, so that line
  // crosses a cut at every size.
  file += "99,1,2,3,\"TWO\nLINES\"\r\n  \t\r\n100,1,2,3," + std::string(5000, 'L') + "\n101,1,2,3,LAST";
  const ReadLines whole = readInBlocks(file, 1 << 20);
  for (std::size_t blockSize : {1, 2, 3, 7, 64, 4097}) {
    const ReadLines cut = readInBlocks(file, blockSize);
    ASSERT_EQ(cut.refusals, whole.refusals) << blockSize;
    ASSERT_EQ(cut.points.size(), whole.points.size()) << blockSize;
    for (std::size_t i = 0; i < cut.points.size(); ++i) {
      EXPECT_EQ(cut.points[i].number, whole.points[i].number);
      EXPECT_EQ(cut.points[i].description, whole.points[i].description);
      EXPECT_EQ(bitsOf(cut.points[i].northing), bitsOf(whole.points[i].northing));
    }
  }
  // The last line has no line end. Finding it as the last point shows that reading came through
  // all the odd lines to the end.
  EXPECT_EQ(whole.points.back().description, "LAST");
}

TEST(PointLines, RefusalsComeInTheOrderOfTheFile) {
  auto lines = linesOf("2,1,2,,A\n1,1,2,,B\n2,1,2,,C\nx,1,2\n1,1,2,,D\n");
  std::vector<long> order;
  for (const auto& r : lines.refusals) order.push_back(r.line);
  EXPECT_EQ(order, (std::vector<long>{3, 4, 5}));
  EXPECT_EQ(lines.refusals[2].reason, "point 1 is also on line 2");
}

// The header's names decide the order of northing and easting when --order
// is not given, and must agree with it when it is.
TEST(PointLines, AHeaderRowIsReadForTheOrderOfNorthingAndEasting) {
  struct Case {
    std::string header;
    std::optional<FieldOrder> given;
    double northing;  // of the point "1,100,200,3": 100 in PNEZD, 200 in PENZD; 0 for a refusal
    std::string refusal;
  };
  // Names are known in several spellings and in either case, and an unknown name says nothing.
  // With no known name and no order given the result is pnezd, hence 100 for Foo and Bar. A name
  // in the wrong column or two that contradict each other refuse the file at its header.
  const std::vector<Case> cases = {
      {"Point,Easting,Northing,Elevation,Description", std::nullopt, 200, ""},
      {"PNT, E, N, Z, DESC", std::nullopt, 200, ""},
      {"point_no;north;east;elev;code", std::nullopt, 100, ""},
      {"Point,Northing,Easting,Elevation", FieldOrder::pnezd, 100, ""},
      {"Point,X,Y,Z,D", FieldOrder::penzd, 200, ""},    // X and Y say nothing
      {"Point,X,Y,Z,D", std::nullopt, 100, ""},
      {"ID,Easting,Y,H,Note", std::nullopt, 200, ""},   // one of them is enough
      {"Name,Foo,Bar,Baz", std::nullopt, 100, ""},
      {"Point,Easting,Northing,Elevation,Description", FieldOrder::pnezd, 0,
       "the header row has the easting before the northing (penzd), but --order pnezd is given"},
      {"Point,Northing,Easting,Z", FieldOrder::penzd, 0,
       "the header row has the northing before the easting (pnezd), but --order penzd is given"},
      {"Point,Northing,Northing,Z,D", std::nullopt, 0,
       "the header row names column 2 \"Northing\" and column 3 \"Northing\", which contradict each other"},
      {"Point,Elevation,Northing,Easting,D", std::nullopt, 0,
       "the header row names column 2 \"Elevation\" the elevation, which a point line has in column 4"},
      {"Description,Northing,Easting,Elevation,Point", std::nullopt, 0,
       "the header row names column 1 \"Description\" the description, which a point line has in column 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // The point line has to use the header's separator, since one separator is taken for the whole
    // text.
    const auto separator = c.header.find(';') != std::string::npos ? ";" : ",";
    auto lines = linesOf(c.header + "\n1" + separator + "100" + separator + "200" + separator + "3\n", c.given);
    if (c.refusal.empty()) {
      ASSERT_TRUE(lines.refusals.empty()) << lines.refusals[0].reason;
      ASSERT_EQ(lines.points.size(), 1u);
      EXPECT_EQ(lines.points[0].point.northing, c.northing);
    } else {
      ASSERT_EQ(lines.refusals.size(), 1u);
      EXPECT_EQ(lines.refusals[0].line, 1);
      EXPECT_EQ(lines.refusals[0].reason, c.refusal);
    }
  }
}

TEST(PointLines, RefuseANumberSeenBefore) {
  auto lines = linesOf("1,10,20,,A\n\n2,10,20,,B\n1,11,21,,C\n");
  ASSERT_EQ(lines.refusals.size(), 1u);
  EXPECT_EQ(lines.refusals[0].line, 4);
  EXPECT_EQ(lines.refusals[0].reason, "point 1 is also on line 1");
  // Only the first line can be a header row.
  auto second = linesOf("1,10,20,,A\nP,N,E,Z,D\n");
  ASSERT_EQ(second.refusals.size(), 1u);
  EXPECT_EQ(second.refusals[0].reason, "point number \"P\" is not a whole number from 1 to 2147483647");
}

// 2.0 / 3.0 needs 16 digits to read back to the same double, 0.1 just one. The sign of -0.0 is
// kept, and 7e22, which would take 23 digits, is written with an exponent.
TEST(CsvWriter, NumbersAreTheShortestTextThatReadsBack) {
  EXPECT_EQ(cogo::shortestNumberText(5000000.0), "5000000");
  EXPECT_EQ(cogo::shortestNumberText(4912.132034356), "4912.132034356");
  EXPECT_EQ(cogo::shortestNumberText(0.1), "0.1");
  EXPECT_EQ(cogo::shortestNumberText(2.0 / 3.0), "0.6666666666666666");
  EXPECT_EQ(cogo::shortestNumberText(-0.0), "-0");
  EXPECT_EQ(cogo::shortestNumberText(1e-300), "1e-300");
  EXPECT_EQ(cogo::shortestNumberText(7e22), "7e+22");
}

// The text std::to_chars gives: the shortest fixed text of at most 20
// characters, else the shortest with an exponent.
std::string toCharsText(double value) {
  char text[64];
  // The fixed text is tried first because the plain shortest one would turn 5000000 into "5e+06".
  // If it does not fit into the 64 characters, as for 1e300, to_chars reports an error and the
  // form with an exponent is used.
  const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (fixed.ec == std::errc() && fixed.ptr - text <= 20) return std::string(text, fixed.ptr);
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The quick ways of writing a number (a few decimals; 15, 16 or 17 digits
// worked out exactly) must give the bytes std::to_chars gives, on either side
// of every edge they have: powers of ten and of two, 15 to 17 digits, 10^15,
// ties of the scaled value, the neighbours of short decimals.
TEST(CsvWriter, QuickNumberTextsAreTheBytesToCharsGives) {
  // The literal 9007199254740993.0 is one more than 2 to the 53rd, which a double cannot hold; it
  // becomes 9007199254740992.
  std::vector<double> values = {1.0,    0.5,          1e15,    999999999999999.9, 999999999999999.0, 123456789012345.6,
                                1e-7,   0.001,        5000.731, 19999.5873,       100.001,           9007199254740993.0,
                                4096.0, 4096.0000000000005, 0.30000000000000004, 2.5,  1e14 + 0.5, 9.999999999999998};
  for (int e = -25; e <= 25; ++e) {
    const double power = std::pow(10.0, e);
    // Takes each power of ten with the next double below and above it, and powers of two from
    // 2^-50 to 2^50.
    for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), std::ldexp(1.0, e * 2)}) {
      values.push_back(v);
    }
  }
  std::uint64_t state = 20261225;  // a fixed seed: the same values every run
  // The product and sum wrap at 64 bits, which is defined for unsigned numbers. The upper bits are
  // used below, as the low bits of such a generator repeat after few steps.
  const auto nextRandom = [&state] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int i = 0; i < 200000; ++i) {
    // The top four bits give 0 to 15, and the remainder makes that 0 to 9 decimals.
    const auto decimals = static_cast<int>(nextRandom() >> 60) % 10;
    // 44 random bits stay below 2^53, so the whole number is exact before it is divided by the
    // power of ten.
    const double shortOne = static_cast<double>(nextRandom() >> 20) / std::pow(10.0, decimals);
    // Any 64 bits make some double, so this reaches very large, very small and NaN values; the
    // NaNs are passed over below.
    const double anyOne = std::bit_cast<double>(nextRandom());
    const double road = 5000.0 + i * 0.731;
    for (double v : {shortOne, std::nextafter(shortOne, 0.0), std::nextafter(shortOne, 1e300), anyOne, road}) {
      values.push_back(v);
    }
  }
  int differing = 0;
  for (double v : values) {
    for (double signed_ : {v, -v}) {
      if (std::isnan(signed_)) continue;
      const std::string want = toCharsText(signed_);
      const std::string got = cogo::shortestNumberText(signed_);
      // Every difference is counted, but just the first five are printed, as a fault could show in
      // very many values. The hexadecimal form names the exact double.
      if (got != want && ++differing <= 5) ADD_FAILURE() << std::hexfloat << signed_ << ": " << got << ", not " << want;
    }
  }
  EXPECT_EQ(differing, 0);
}

// Blanks at either end need quotes because the reader drops them from an unquoted field. A quote
// inside is doubled, and an empty field stays bare.
TEST(CsvWriter, FieldsAreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(cogo::csvField("PC 1"), "PC 1");
  EXPECT_EQ(cogo::csvField("A,B"), "\"A,B\"");
  EXPECT_EQ(cogo::csvField("6\" PIPE"), "\"6\"\" PIPE\"");
  EXPECT_EQ(cogo::csvField(" KERB"), "\" KERB\"");
  EXPECT_EQ(cogo::csvField("KERB "), "\"KERB \"");
  EXPECT_EQ(cogo::csvField(""), "");
}

// The easting is 1.5 throughout, so a northing of 0.0 or -0.0 does not make a line that is refused
// as an empty record.
TEST(CsvWriter, PointLinesReadBackToTheSameBits) {
  const double awkward[] = {0.0,
                            0.1,
                            1e-300,
                            -0.0,
                            2.0 / 3.0,
                            7e22,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            -4556.066017178,
                            1e21,
                            123456789.00000001};
  const std::string descriptions[] = {"A,B", "say \"hi\"", " LEAD", "TRAIL ", "", "SIXTEEN BYTES OK", "a;b"};
  for (FieldOrder order : {FieldOrder::pnezd, FieldOrder::penzd}) {
    std::vector<routegen::PointRecord> written;
    std::string csv = cogo::headerLine(order);
    std::int32_t number = 1;
    for (double a : awkward) {
      // The index is worked out once for each value, before its two points are numbered, so it
      // goes up by two: 1, 3, 5, 0, 2, 4, 6. After seven values each description has been used.
      // The second point has none.
      for (const std::string& d : {descriptions[number % 7], std::string()}) {
        routegen::PointRecord p{number++, a, 1.5, -a, d};
        // number has already gone up by one here, so points 2, 5, 8 and so on lose their
        // elevation.
        if (number % 3 == 0) p.elevation = routegen::noElevation;
        written.push_back(p);
        cogo::appendPointLine(csv, p, order);
      }
    }
    // The header row written above names the same order as the one given here; a different one
    // would be refused.
    auto lines = cogo::readPointLines(csv, order);
    ASSERT_TRUE(lines.refusals.empty()) << lines.refusals[0].reason;
    ASSERT_EQ(lines.points.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      const auto& back = lines.points[i].point;
      EXPECT_EQ(back.number, written[i].number);
      EXPECT_EQ(bitsOf(back.northing), bitsOf(written[i].northing)) << csv;
      EXPECT_EQ(bitsOf(back.easting), bitsOf(written[i].easting));
      EXPECT_EQ(bitsOf(back.elevation), bitsOf(written[i].elevation));
      EXPECT_EQ(back.description, written[i].description);
    }
  }
  // In penzd order the easting 2 comes before the northing 1, and the missing elevation leaves two
  // commas in a row.
  routegen::PointRecord none{12, 1.0, 2.0, routegen::noElevation, "A,B"};
  std::string line;
  cogo::appendPointLine(line, none, FieldOrder::penzd);
  EXPECT_EQ(line, "12,2,1,,\"A,B\"\r\n");
}

}  // namespace
