// The texts of a job: its name, the sequence file as ROUTEGEN reads it back,
// the PVI file and the table the import prints.
#include "landxml/job_texts.hpp"

#include <gtest/gtest.h>

#include "landxml/profile_plan.hpp"
#include "routegen/alignment/sequence_file.hpp"

namespace {

using namespace landxml;

routegen::BaselineList readBack(const std::string& text) {
  routegen::SequenceFile file = routegen::countSequenceLines(text);
  routegen::BaselineList list;
  EXPECT_TRUE(routegen::loadBaselineList(file, 1, file.lineCount(), list)) << "more than a baseline takes";
  routegen::markCurveFlags(list);
  return list;
}

TEST(JobTexts, RoutegenReadsTheSequenceBackOverAllItsLines) {
  std::vector<std::int32_t> entries;
  // Seven-digit numbers make the text long enough to need many lines. Each third entry from the
  // second on is negative, as an RP is.
  for (std::int32_t n = 1; n <= 200; ++n) entries.push_back(n % 3 == 2 ? -(1000000 + n) : 1000000 + n);
  // This puts two negative entries side by side, 2 and 3. Only entry 2 may be flagged, so the sign
  // alone does not decide.
  entries[2] = -entries[2];  // the PT of a curve the long way
  const std::string text = sequenceText("MAINROAD", entries);
  EXPECT_EQ(text.substr(0, 20), "MAINROAD. 1000001 -1");
  int lines = lineCount(text);
  EXPECT_GT(lines, 20);
  std::size_t begin = 0;
  for (int i = 0; i < lines; ++i) {
    std::size_t end = text.find("\r\n", begin);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - begin, sequenceLineLength);
    begin = end + 2;
  }
  // The walk must end exactly at the text's end: the last line is closed too, and lineCount agrees
  // with the line ends found.
  EXPECT_EQ(begin, text.size());
  routegen::BaselineList list = readBack(text);
  // The list counts its entries from 1, the vector from 0.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(list.at(static_cast<int>(i + 1)), entries[i]) << "entry " << i + 1;
    EXPECT_EQ(list.flagAt(static_cast<int>(i + 1)), i % 3 == 1 ? 1 : 0) << "entry " << i + 1;
  }
}

TEST(JobTexts, JobNamesFromAlignmentNamesAndTheirChecks) {
  // Only letters and digits are kept, in capitals, and the result is cut to 8: MAINROAD2 loses its
  // 2.
  EXPECT_EQ(jobNameFrom("Main Road 2"), "MAINROAD");
  EXPECT_EQ(jobNameFrom("r-7 (ramp)"), "R7RAMP");
  EXPECT_EQ(jobNameFrom("Straße"), "STRAE");
  EXPECT_EQ(jobNameFrom("--"), "");
  // The check allows more than jobNameFrom produces: small letters, the underscore and the hyphen
  // pass as well, and 8 characters are just short enough.
  for (const char* good : {"ROAD", "road_7", "A-1", "ABCDEFGH"}) EXPECT_EQ(jobNameFault(good), "") << good;
  EXPECT_EQ(jobNameFault("ABCDEFGHI"), "a job name has at most 8 characters (ROUTEGEN's file-name check)");
  for (const char* bad : {"A.B", "A B", "A@B", "jobs/A", ""}) EXPECT_NE(jobNameFault(bad), "") << bad;
}

TEST(JobTexts, PviFileHoldsExactDigitsWithoutExponents) {
  // The values are picked so that a default format would show: six significant digits would cut
  // 123456789.5, and -0.0000125 would get an exponent.
  std::vector<PviEntry> entries = {{1000, 50, 0}, {1180.125, 53.6, 80}, {123456789.5, -0.0000125, 0}};
  EXPECT_EQ(pviText(entries), "1000,50,0\r\n1180.125,53.6,80\r\n123456789.5,-0.0000125,0\r\n");
}

TEST(JobTexts, PointTableListsNumberRoleStationAndPosition) {
  // The point has no elevation, and the table has no column for one. The description joins role
  // and station, the same form as the text in the coordinate records.
  std::vector<BaselinePoint> points = {{7, "PC", 1100, {5000, 2100.5, std::nullopt}}};
  EXPECT_EQ(pointTable(points),
            "     Point  Role  Station               Northing           Easting\n"
            "         7  PC    11+00.00             5000.0000         2100.5000\n");
  EXPECT_EQ(points[0].description(), "PC 11+00.00");
}

}  // namespace
