/*
 * Feeds made-up headers and point numbers to the coordinate file survey and compares the counts
 * and problem texts that come back, with no file on disk. The header goes in first, then the
 * records in file order, and the facts are read after the last one. A separate test checks the
 * printed table of points character for character.
 */
#include "cogo/file_survey.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cogo/point_table.hpp"

namespace {

using routegen::PointRecord;

PointRecord point(std::int32_t number) { return PointRecord{number, 1.0, 2.0, 3.0, ""}; }

// Indexes given to add start at 0 while the problem texts count records from 1, so a 7 at index 1
// is reported in record 2.
cogo::FileFacts survey(const cogo::FileHeader& header, const std::vector<std::int32_t>& numbers) {
  cogo::FileSurvey s(header);
  for (long k = 0; k < static_cast<long>(numbers.size()); ++k) s.add(k, point(numbers[k]));
  return s.finish();
}

long lengthOf(long records, long tail = 0) {
  return routegen::headerSize + routegen::recordSize * records + tail;
}

TEST(FileSurvey, CountsASoundFile) {
  // Direct mode ties number to place: from first point 5 the four records stand for 5, 6, 7 and 8,
  // and the -1 leaves 6 empty without being a problem.
  auto facts = survey({false, 5, 8, lengthOf(4)}, {5, -1, 7, 8});
  EXPECT_EQ(facts.records, 4);
  EXPECT_EQ(facts.points, 3);
  EXPECT_EQ(facts.emptyRecords, 1);
  EXPECT_EQ(facts.problemCount, 0);
  // In scan mode numbers may stand in any order, and a header number of 900 far above the highest
  // point, 12, is accepted.
  EXPECT_EQ(survey({true, -1, 900, lengthOf(3)}, {12, 3, 7}).problemCount, 0);
  // A header one beyond the last record: a write cut off between the header
  // and its record, which the next point fills.
  EXPECT_EQ(survey({false, 1, 4, lengthOf(3)}, {1, 2, 3}).problemCount, 0);
}

TEST(FileSurvey, FindsWhatDoesNotFitTheHeaderOrTheMode) {
  struct Case {
    cogo::FileHeader header;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> problems;
  };
  // Texts must match in order, findings on the header before those on single records.
  const std::vector<Case> cases = {
      {{false, 1, 3, lengthOf(3, 20)}, {1, 2, 3}, {"the last record is cut short: 20 of its 45 bytes"}},
      {{false, 1, 2, lengthOf(3)},
       {1, 2, 3},
       {"the header's last point number 2 lies below point 3 in record 3"}},
      {{true, -1, 10, lengthOf(4)},
       {12, 3, 7, 3},
       {"the header's last point number 10 lies below point 12 in record 1",
        "record 4 holds point 3 again (first in record 2)"}},
      {{false, 1, 3, lengthOf(3)},
       {1, 7, 3},
       {"the header's last point number 3 lies below point 7 in record 2",
        "record 2 holds point 7 where point 2 belongs"}},
      {{false, 1, 9, lengthOf(3)},
       {1, 2, 3},
       {"the header's last point number 9 lies beyond the last record, which stands for point 3"}},
      {{false, 1, 5, lengthOf(3)},
       {1, 2, 3},
       {"the header's last point number 5 lies beyond the last record, which stands for point 3"}},
      {{false, 1, 4, lengthOf(3, 20)}, {1, 2, 3}, {"the last record is cut short: 20 of its 45 bytes"}},
  };
  for (const Case& c : cases) EXPECT_EQ(survey(c.header, c.numbers).problems, c.problems);
}

TEST(FileSurvey, KeepsTheFirstProblemsAndCountsThemAll) {
  std::vector<std::int32_t> twice;
  for (int i = 0; i < 30; ++i) twice.insert(twice.end(), {i + 1, i + 1});
  // Thirty repeats and one stray byte make 31 problems; the list stops at problemsShown, the count
  // does not.
  auto facts = survey({true, -1, 30, lengthOf(60, 1)}, twice);
  EXPECT_EQ(facts.problemCount, 31);
  ASSERT_EQ(facts.problems.size(), cogo::problemsShown);
  EXPECT_EQ(facts.problems[0], "the last record is cut short: 1 of its 45 bytes");
  EXPECT_EQ(facts.problems[1], "record 2 holds point 1 again (first in record 1)");
}

TEST(PointTable, AlignsTheColumnsAndLeavesNoElevationBlank) {
  std::vector<PointRecord> points{{1, 5000.0, 5000.0, 100.0, "START"},
                                  {12, 4912.132034356, -5512.1325, routegen::noElevation, "PT 1"},
                                  {300, -0.0, 1.0, 0.0005, ""}};
  EXPECT_EQ(cogo::pointTable(points),
            "Point  Northing    Easting  Elevation  Description\n"
            "    1  5000.000   5000.000    100.000  START\n"
            "   12  4912.132  -5512.132             PT 1\n"
            "  300     0.000      1.000      0.000\n");
}

}  // namespace
