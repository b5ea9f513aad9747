/*
 * Decides what an import writes without touching a file. planImport hands the numbers of an
 * existing file to planDirect or planScan, which fill one ImportPlan with refusals, counts and
 * writes; planNewFile settles the size and number range of a file still to be made. The points
 * must come sorted by number, each number once: the last is taken as the highest, and planDirect
 * gets its record order from theirs.
 */
#include "cogo/import_plan.hpp"

#include <algorithm>
#include <iterator>

#include "common/text/text_forms.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

using routegen::PointRecord;

// A direct-mode file may hold at most this many records per point: beyond
// that the empty records of the gaps are most of the file.
constexpr long recordsPerPointAtMost = 10;

// Exactly ten records a point still pass: points 1 and 20 alone make 20 records for 2 points and
// are taken, 1 and 21 make 21 and are refused.
bool tooSparse(std::int64_t records, std::int64_t points) { return records > recordsPerPointAtMost * points; }

void occupied(ImportPlan& plan, const ExistingFile& file, const CheckedPoint& p) {
  plan.refusals.add(p.line, "point " + text::wholeText(p.number) + " is already in " + file.name +
                                " (--replace writes over it)");
}

void belowFirst(ImportPlan& plan, const ExistingFile& file, const CheckedPoint& p) {
  plan.refusals.add(p.line, "point " + text::wholeText(p.number) + " lies below the first point number " +
                                text::wholeText(file.firstPointNumber) + " of " + file.name +
                                ", which has no record for it");
}

std::string sparseRefusal(std::int64_t records, std::int64_t points) {
  return "the gaps between the point numbers would make " + text::wholeText(records) + " records for " +
         text::wholeText(points) + (points == 1 ? " point" : " points");
}

// The ordinal goes in as the source, by which the import later fetches the point's record from the
// spool.
RecordWrite writeOf(std::int64_t record, const CheckedPoint& p) { return {record, p.number, p.ordinal}; }

// The points by number: those within the file's records and those beyond
// them come out in record order, since a record's number is its point's.
void planDirect(ImportPlan& plan, const ExistingFile& file, const std::vector<CheckedPoint>& points,
                bool replace) {
  const auto whole = static_cast<std::int64_t>(file.storedNumbers.size());
  std::vector<RecordWrite> beyond;
  plan.writes.reserve(points.size());
  for (const CheckedPoint& p : points) {
    // Widened to 64 bits before the subtraction, which could overflow in 32. With first point
    // number 100, point 103 gives k = 3 and point 98 gives -2.
    const std::int64_t k = std::int64_t{p.number} - file.firstPointNumber;
    // The range is tested first because k then indexes storedNumbers. An empty record inside the
    // file is free: a point that lands there counts as added and needs no replace.
    const bool holdsPoint = k >= 0 && k < whole && file.storedNumbers[k] != routegen::emptyRecordNumber;
    if (k < 0) {
      belowFirst(plan, file, p);
    } else if (holdsPoint && !replace) {
      occupied(plan, file, p);
    } else {
      (k < whole ? plan.writes : beyond).push_back(writeOf(k, p));
      ++(holdsPoint ? plan.replaced : plan.added);
    }
  }
  // With no point past the end the file does not grow, so one that already has many gaps can still
  // take points.
  if (!plan.refusals.empty() || beyond.empty()) return;
  const std::int64_t records = beyond.back().record + 1;
  const std::int64_t stored = std::count_if(file.storedNumbers.begin(), file.storedNumbers.end(),
                                            [](std::int32_t n) { return n != routegen::emptyRecordNumber; });
  // Replaced points are already among the stored ones, so only the added are put to them and no
  // point counts twice.
  if (tooSparse(records, plan.added + stored)) {
    plan.refusal = sparseRefusal(records, plan.added + stored);
    return;
  }
  plan.writes.reserve(plan.writes.size() + static_cast<std::size_t>(records - whole));
  auto next = beyond.begin();
  // With 5 records in the file and points for records 6 and 8, this writes empty, point, empty,
  // point for 5 to 8. The loop ends at the record of the last entry, so next is never read past
  // the end.
  for (std::int64_t k = whole; k < records; ++k) {
    if (next->record == k) {
      plan.writes.push_back(*next++);
    } else {
      plan.writes.push_back({k, routegen::emptyRecordNumber, gapSource});
      ++plan.emptyRecords;
    }
  }
}

void planScan(ImportPlan& plan, const ExistingFile& file, const std::vector<CheckedPoint>& points, bool replace) {
  // Each stored number and the first record that holds it, by number.
  std::vector<std::pair<std::int32_t, long>> firstRecord;
  for (long k = 0; k < static_cast<long>(file.storedNumbers.size()); ++k) {
    if (file.storedNumbers[k] != routegen::emptyRecordNumber) firstRecord.emplace_back(file.storedNumbers[k], k);
  }
  std::sort(firstRecord.begin(), firstRecord.end());
  std::vector<CheckedPoint> appended;
  for (const CheckedPoint& p : points) {
    // No record lies before 0, so the search lands on the first record with the number: if records
    // 2 and 5 both hold point 7, it finds 2.
    auto found = std::lower_bound(firstRecord.begin(), firstRecord.end(), std::pair{p.number, 0L});
    if (found == firstRecord.end() || found->first != p.number) {
      appended.push_back(p);
      ++plan.added;
    } else if (replace) {
      plan.writes.push_back(writeOf(found->second, p));
      ++plan.replaced;
    } else {
      occupied(plan, file, p);
    }
  }
  // The points came by number, but their records can lie anywhere in a scan-mode file, and
  // rewriteExistingFile copies up to each record in turn. The appended ones follow with higher
  // records, so the whole list ascends.
  std::sort(plan.writes.begin(), plan.writes.end(),
            [](const RecordWrite& a, const RecordWrite& b) { return a.record < b.record; });
  std::sort(appended.begin(), appended.end(),
            [](const CheckedPoint& a, const CheckedPoint& b) { return a.ordinal < b.ordinal; });
  auto end = static_cast<std::int64_t>(file.storedNumbers.size());
  for (const CheckedPoint& p : appended) plan.writes.push_back(writeOf(end++, p));
}

}  // namespace

PointRecord gapRecord() {
  return PointRecord{routegen::emptyRecordNumber, 0.0, 0.0, routegen::noElevation,
                     std::string(routegen::descriptionLimit, ' ')};
}

ImportPlan planImport(const ExistingFile& file, const std::vector<CheckedPoint>& points, bool replace) {
  ImportPlan plan;
  if (file.scanMode) {
    planScan(plan, file, points, replace);
  } else {
    planDirect(plan, file, points, replace);
  }
  // A refused plan has no writes and no raised number, but its counts can still hold what was
  // tallied before the refusal.
  if (!plan.refusals.empty() || !plan.refusal.empty()) {
    plan.writes.clear();
    return plan;
  }
  if (!points.empty() && points.back().number > file.lastPointNumber) plan.raisedLastPointNumber = points.back().number;
  return plan;
}

NewFilePlan planNewFile(const std::vector<CheckedPoint>& points, bool scanMode) {
  NewFilePlan plan;
  plan.scanMode = scanMode;
  if (points.empty()) {
    plan.refusal = "there are no points to import";
    return plan;
  }
  plan.lastPointNumber = points.back().number;
  if (scanMode) {
    plan.records = static_cast<long>(points.size());
    return plan;
  }
  // Both ends count: 100 to 104 takes 5 records.
  const std::int64_t records = std::int64_t{points.back().number} - points.front().number + 1;
  if (tooSparse(records, static_cast<std::int64_t>(points.size()))) {
    plan.refusal = sparseRefusal(records, static_cast<std::int64_t>(points.size())) +
                   " in a direct-mode file; --scan makes a scan-mode file without empty records";
    return plan;
  }
  // Set for direct mode only; a scan-mode plan keeps the default, and writeNewFile puts the scan
  // mark in the header instead.
  plan.firstPointNumber = points.front().number;
  plan.records = static_cast<long>(records);
  return plan;
}

}  // namespace cogo
