#include <bit>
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

namespace {

using cogo::FieldOrder;

struct Row {
  long line;
  std::vector<std::string> fields;
  std::string fault;
  bool operator==(const Row&) const = default;
};

// A text handed out a few bytes at a time, so that every record, field and
// line end meets a block boundary somewhere.
class SmallBlocks : public files::BlockSource {
 public:
  SmallBlocks(std::string_view text, std::size_t size) : text_(text), size_(size) {}
  std::string_view next() override {
    const std::string_view block = text_.substr(std::min(at_, text_.size()), size_);
    at_ += block.size();
    return block;
  }
  void rewind() override { at_ = 0; }

 private:
  std::string_view text_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::vector<Row> rowsOf(const std::string& text, std::size_t blockSize = 0) {
  std::vector<Row> rows;
  SmallBlocks blocks(text, blockSize);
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
    for (std::size_t size : {1, 2, 3, 7}) EXPECT_EQ(rowsOf(c.text, size), c.rows) << c.text << " in blocks of " << size;
  }
}

TEST(CsvReader, KeepsAFewFieldsOfAFewKilobytesOfAnyLine) {
  const std::string huge(3 * cogo::keptFieldBytes, 'x');
  cogo::CsvReader reader("1," + huge + std::string(100, ',') + "\n2\n");
  cogo::CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.fieldCount, 102u);
  EXPECT_EQ(record.fields.size(), cogo::keptFields);
  EXPECT_EQ(record.fields[1].text, huge.substr(0, cogo::keptFieldBytes));
  EXPECT_EQ(record.fields[1].length, huge.size());
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.line, 2);
}

TEST(SurveyText, RefusesWideTextAndNulBytesAndFindsTheSeparator) {
  struct Case {
    std::string text;
    bool isText;
    char separator;
  };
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
    if (c.isText) {
      EXPECT_EQ(survey.separator, c.separator) << c.text;
    }
  }
}

cogo::PointLines linesOf(const std::string& text, std::optional<FieldOrder> order = FieldOrder::pnezd) {
  return cogo::readPointLines(text, order);
}

TEST(PointLines, TakeHeaderRowDescriptionsAndBothOrders) {
  auto lines = linesOf(
      "Point,Northing,Easting,Elevation,Description\n"
      "7, 100.5 ,200.25,,  SIGN POST  \n"
      "8,1,2,3,\" KERB \"\n"
      "9,1,2,-0\n");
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
    auto lines = linesOf("1,10,20,30,FIRST\n" + c.line + "\n3,10,20,30,LAST\n");
    ASSERT_EQ(lines.refusals.size(), 1u) << c.line;
    EXPECT_EQ(lines.refusals[0].line, 2) << c.line;
    EXPECT_EQ(lines.refusals[0].reason, c.reason) << c.line;
    EXPECT_EQ(lines.points.size(), 2u) << c.line;
  }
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

TEST(CsvWriter, NumbersAreTheShortestTextThatReadsBack) {
  EXPECT_EQ(cogo::shortestNumberText(5000000.0), "5000000");
  EXPECT_EQ(cogo::shortestNumberText(4912.132034356), "4912.132034356");
  EXPECT_EQ(cogo::shortestNumberText(0.1), "0.1");
  EXPECT_EQ(cogo::shortestNumberText(2.0 / 3.0), "0.6666666666666666");
  EXPECT_EQ(cogo::shortestNumberText(-0.0), "-0");
  EXPECT_EQ(cogo::shortestNumberText(1e-300), "1e-300");
  EXPECT_EQ(cogo::shortestNumberText(7e22), "7e+22");
}

TEST(CsvWriter, FieldsAreQuotedOnlyWhereTheyMustBe) {
  EXPECT_EQ(cogo::csvField("PC 1"), "PC 1");
  EXPECT_EQ(cogo::csvField("A,B"), "\"A,B\"");
  EXPECT_EQ(cogo::csvField("6\" PIPE"), "\"6\"\" PIPE\"");
  EXPECT_EQ(cogo::csvField(" KERB"), "\" KERB\"");
  EXPECT_EQ(cogo::csvField("KERB "), "\"KERB \"");
  EXPECT_EQ(cogo::csvField(""), "");
}

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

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
      for (const std::string& d : {descriptions[number % 7], std::string()}) {
        routegen::PointRecord p{number++, a, 1.5, -a, d};
        if (number % 3 == 0) p.elevation = routegen::noElevation;
        written.push_back(p);
        cogo::appendPointLine(csv, p, order);
      }
    }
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
  routegen::PointRecord none{12, 1.0, 2.0, routegen::noElevation, "A,B"};
  std::string line;
  cogo::appendPointLine(line, none, FieldOrder::penzd);
  EXPECT_EQ(line, "12,2,1,,\"A,B\"\r\n");
}

}  // namespace
