/*
 * Checks the plans made for importing CSV points, either into an existing coordinate file or into
 * a new one, without reading or writing any file. Points numbered by the test go in sorted by
 * number, and the plan that comes back lists record writes, counts and refusals, which small
 * helpers reduce to comparable values. Direct mode derives a record's place from the point number;
 * scan mode replaces by lookup and appends the rest.
 */
#include "cogo/import_plan.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using cogo::CheckedPoint;
using cogo::ExistingFile;

constexpr std::int32_t empty = -1;

// Points numbered as given, one a CSV line from line 1, handed to the plan
// by number as the checked lines are.
std::vector<CheckedPoint> csvPoints(const std::vector<std::int32_t>& numbers) {
  std::vector<CheckedPoint> points;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Lines count from 1 but the source index from 0. Both are set before the sort, so they still
    // tell the CSV order afterwards.
    points.push_back({static_cast<long>(i + 1), numbers[i], static_cast<std::uint32_t>(i)});
  }
  std::sort(points.begin(), points.end(), [](const CheckedPoint& a, const CheckedPoint& b) { return a.number < b.number; });
  return points;
}

struct Write {
  long record;
  std::int32_t number;
  bool operator==(const Write&) const = default;
};

// Drops each write's source, so tests that care about it look at plan.writes directly.
std::vector<Write> writesOf(const cogo::ImportPlan& plan) {
  std::vector<Write> writes;
  for (const auto& w : plan.writes) writes.push_back({w.record, w.number});
  return writes;
}

std::vector<std::string> reasonsOf(const cogo::ImportPlan& plan) {
  std::vector<std::string> reasons;
  for (const auto& r : plan.refusals.first()) reasons.push_back(std::to_string(r.line) + ": " + r.reason);
  return reasons;
}

// Points 10 to 14 in direct mode, 12 empty.
ExistingFile directFile() { return ExistingFile{"ROAD.cr5", false, 10, 14, {10, 11, empty, 13, 14}}; }

TEST(ImportPlan, DirectModeFillsEmptyRecordsAndExtendsInRecordOrder) {
  // Record indexes start at 0 and equal the number less the first point number: 12 - 10 gives
  // record 2, 18 - 10 gives record 8.
  auto plan = cogo::planImport(directFile(), csvPoints({18, 12, 16}), false);
  EXPECT_TRUE(plan.refusals.empty());
  EXPECT_EQ(plan.refusal, "");
  EXPECT_EQ(plan.raisedLastPointNumber, 18);
  // In record order: record 2 in place, then from the end 15 empty, 16, 17 empty, 18.
  EXPECT_EQ(writesOf(plan), (std::vector<Write>{{2, 12}, {5, empty}, {6, 16}, {7, empty}, {8, 18}}));
  EXPECT_EQ(plan.writes[1].source, cogo::gapSource);
  EXPECT_EQ(plan.writes[2].source, 2);  // point 16, the third of the CSV
  EXPECT_EQ(plan.added, 3);
  // Counts just the gap records the plan adds, 15 and 17; the file's own empty record is filled by
  // point 12.
  EXPECT_EQ(plan.emptyRecords, 2);
}

TEST(ImportPlan, DirectModeRefusesTakenNumbersUnlessReplacingAndNumbersBelowTheFirst) {
  auto refused = cogo::planImport(directFile(), csvPoints({11, 9, 12, 14}), false);
  // Reasons come in CSV line order although the points were handed over by number, 9 first.
  EXPECT_EQ(
      reasonsOf(refused),
      (std::vector<std::string>{"1: point 11 is already in ROAD.cr5 (--replace writes over it)",
                                "2: point 9 lies below the first point number 10 of ROAD.cr5, which has no "
                                "record for it",
                                "4: point 14 is already in ROAD.cr5 (--replace writes over it)"}));
  EXPECT_TRUE(refused.writes.empty());
  EXPECT_FALSE(refused.raisedLastPointNumber);

  auto replaced = cogo::planImport(directFile(), csvPoints({14, 11, 12}), true);
  EXPECT_TRUE(replaced.refusals.empty());
  EXPECT_EQ(writesOf(replaced), (std::vector<Write>{{1, 11}, {2, 12}, {4, 14}}));
  // Points 11 and 14 were there; 12 lands in an empty record, so it counts as added.
  EXPECT_EQ(replaced.replaced, 2);
  EXPECT_EQ(replaced.added, 1);
  EXPECT_FALSE(replaced.raisedLastPointNumber);
}

TEST(ImportPlan, DirectModeRefusesGapsOfMoreThanTenRecordsAPoint) {
  // 4 points now, 1 more: up to 50 records.
  EXPECT_EQ(cogo::planImport(directFile(), csvPoints({59}), false).refusal, "");
  // Records 10 to 60 are 51, one over ten for each of 5 points. This refusal concerns the plan as
  // a whole, not a CSV line.
  auto plan = cogo::planImport(directFile(), csvPoints({60}), false);
  EXPECT_EQ(plan.refusal, "the gaps between the point numbers would make 51 records for 5 points");
  EXPECT_TRUE(plan.writes.empty());
}

TEST(ImportPlan, ScanModeReplacesTheFirstRecordAndAppendsTheRest) {
  // Point 7 stands twice, in records 1 and 3, and the header's 40 lies above the highest number
  // held, 30.
  ExistingFile scan{"JOB.cr5", true, 1, 40, {30, 7, empty, 7, 12}};
  auto plan = cogo::planImport(scan, csvPoints({50, 7, 3}), true);
  // Record 1 written over, then 50 and 3 appended in the order of the CSV.
  EXPECT_EQ(writesOf(plan), (std::vector<Write>{{1, 7}, {5, 50}, {6, 3}}));
  EXPECT_EQ(plan.raisedLastPointNumber, 50);
  EXPECT_EQ(plan.replaced, 1);
  EXPECT_EQ(plan.added, 2);
  EXPECT_EQ(reasonsOf(cogo::planImport(scan, csvPoints({12, 1}), false)),
            (std::vector<std::string>{"1: point 12 is already in JOB.cr5 (--replace writes over it)"}));
  // 39 is higher than every point held but below the header's 40, so the header number stays.
  EXPECT_FALSE(cogo::planImport(scan, csvPoints({39}), false).raisedLastPointNumber);
}

TEST(NewFilePlan, DirectFromTheLowestNumberToTheHighestOrScanInCsvOrder) {
  auto direct = cogo::planNewFile(csvPoints({5, 3, 8}), false);
  EXPECT_EQ(direct.refusal, "");
  EXPECT_FALSE(direct.scanMode);
  EXPECT_EQ(direct.firstPointNumber, 3);
  EXPECT_EQ(direct.lastPointNumber, 8);
  EXPECT_EQ(direct.records, 6);  // 3, empty, 5, empty, empty, 8

  auto scan = cogo::planNewFile(csvPoints({5, 3, 8}), true);
  EXPECT_TRUE(scan.scanMode);
  EXPECT_EQ(scan.records, 3);
  EXPECT_EQ(scan.lastPointNumber, 8);

  // 1 to 20 makes 20 records for 2 points, exactly the limit of ten each; 21 is one too many.
  EXPECT_EQ(cogo::planNewFile(csvPoints({1, 20}), false).refusal, "");
  EXPECT_EQ(cogo::planNewFile(csvPoints({1, 21}), false).refusal,
            "the gaps between the point numbers would make 21 records for 2 points in a direct-mode file; "
            "--scan makes a scan-mode file without empty records");
  // Scan mode writes no gap records, so even the widest spread of numbers passes.
  EXPECT_EQ(cogo::planNewFile(csvPoints({1, 2147483647}), true).refusal, "");
}

}  // namespace
