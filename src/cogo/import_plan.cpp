#include "cogo/import_plan.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "common/text/text_forms.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

using routegen::PointRecord;

// A direct-mode file may hold at most this many records per point: beyond
// that the empty records of the gaps are most of the file.
constexpr long recordsPerPointAtMost = 10;

bool tooSparse(std::int64_t records, std::int64_t points) { return records > recordsPerPointAtMost * points; }

std::int32_t highestNumber(const std::vector<CsvPoint>& points) {
  std::int32_t highest = 0;
  for (const CsvPoint& p : points) highest = std::max(highest, p.point.number);
  return highest;
}

LineRefusal occupied(const ExistingFile& file, const CsvPoint& p) {
  return {p.line, "point " + text::wholeText(p.point.number) + " is already in " + file.name +
                      " (--replace writes over it)"};
}

LineRefusal belowFirst(const ExistingFile& file, const CsvPoint& p) {
  return {p.line, "point " + text::wholeText(p.point.number) + " lies below the first point number " +
                      text::wholeText(file.firstPointNumber) + " of " + file.name +
                      ", which has no record for it"};
}

void byRecord(std::vector<RecordWrite>& writes) {
  std::sort(writes.begin(), writes.end(),
            [](const RecordWrite& a, const RecordWrite& b) { return a.record < b.record; });
}

std::string sparseRefusal(std::int64_t records, std::int64_t points) {
  return "the gaps between the point numbers would make " + text::wholeText(records) + " records for " +
         text::wholeText(points) + (points == 1 ? " point" : " points");
}

struct DirectWrites {
  std::vector<RecordWrite> within;  // into records the file has
  std::vector<RecordWrite> beyond;  // past its last whole record
};

// Sorts the points into those within the file and those beyond it, refusing
// the ones that have no record or whose record holds a point.
DirectWrites sortDirect(ImportPlan& plan, const ExistingFile& file, const std::vector<CsvPoint>& points,
                        bool replace) {
  const auto whole = static_cast<std::int64_t>(file.storedNumbers.size());
  DirectWrites writes;
  for (const CsvPoint& p : points) {
    const std::int64_t k = std::int64_t{p.point.number} - file.firstPointNumber;
    const bool holdsPoint = k >= 0 && k < whole && file.storedNumbers[k] != routegen::emptyRecordNumber;
    if (k < 0) {
      plan.refusals.push_back(belowFirst(file, p));
    } else if (holdsPoint && !replace) {
      plan.refusals.push_back(occupied(file, p));
    } else {
      (k < whole ? writes.within : writes.beyond).push_back({static_cast<long>(k), p.point});
      ++(holdsPoint ? plan.replaced : plan.added);
    }
  }
  byRecord(writes.within);
  byRecord(writes.beyond);
  return writes;
}

// Records from the end of the file up to the highest new one: the points,
// and an empty record for every record between them; false (and the
// refusal) when the file would hold more than ten records a point.
bool extendDirect(ImportPlan& plan, const ExistingFile& file, std::vector<RecordWrite> beyond) {
  const auto whole = static_cast<long>(file.storedNumbers.size());
  const std::int64_t records = beyond.back().record + 1;
  const std::int64_t points =
      plan.added + std::count_if(file.storedNumbers.begin(), file.storedNumbers.end(),
                                 [](std::int32_t n) { return n != routegen::emptyRecordNumber; });
  if (tooSparse(records, points)) {
    plan.refusal = sparseRefusal(records, points);
    return false;
  }
  auto next = beyond.begin();
  for (long k = whole; k < records; ++k) {
    if (next->record == k) {
      plan.writes.push_back(std::move(*next++));
    } else {
      plan.writes.push_back({k, gapRecord()});
      ++plan.emptyRecords;
    }
  }
  return true;
}

void planDirect(ImportPlan& plan, const ExistingFile& file, const std::vector<CsvPoint>& points,
                bool replace) {
  DirectWrites writes = sortDirect(plan, file, points, replace);
  if (!plan.refusals.empty()) return;
  if (!writes.beyond.empty() && !extendDirect(plan, file, std::move(writes.beyond))) return;
  // After the records beyond, so that the first write lands where a cut
  // last record lies and none is completed first.
  std::move(writes.within.begin(), writes.within.end(), std::back_inserter(plan.writes));
}

void planScan(ImportPlan& plan, const ExistingFile& file, const std::vector<CsvPoint>& points, bool replace) {
  std::unordered_map<std::int32_t, long> firstRecord;
  for (long k = 0; k < static_cast<long>(file.storedNumbers.size()); ++k) {
    const std::int32_t number = file.storedNumbers[k];
    if (number != routegen::emptyRecordNumber) firstRecord.try_emplace(number, k);
  }
  long end = static_cast<long>(file.storedNumbers.size());
  for (const CsvPoint& p : points) {
    auto found = firstRecord.find(p.point.number);
    if (found == firstRecord.end()) {
      plan.writes.push_back({end++, p.point});
      ++plan.added;
    } else if (replace) {
      plan.writes.push_back({found->second, p.point});
      ++plan.replaced;
    } else {
      plan.refusals.push_back(occupied(file, p));
    }
  }
}

}  // namespace

PointRecord gapRecord() {
  return PointRecord{routegen::emptyRecordNumber, 0.0, 0.0, routegen::noElevation,
                     std::string(routegen::descriptionLimit, ' ')};
}

ImportPlan planImport(const ExistingFile& file, const std::vector<CsvPoint>& points, bool replace) {
  ImportPlan plan;
  if (file.scanMode) {
    planScan(plan, file, points, replace);
  } else {
    planDirect(plan, file, points, replace);
  }
  if (!plan.refusals.empty() || !plan.refusal.empty()) {
    plan.writes.clear();
    return plan;
  }
  if (std::int32_t highest = highestNumber(points); highest > file.lastPointNumber) {
    plan.raisedLastPointNumber = highest;
  }
  return plan;
}

NewFilePlan planNewFile(const std::vector<CsvPoint>& points, bool scanMode, const std::string& headerText) {
  NewFilePlan plan;
  plan.file.headerText = headerText;
  plan.file.scanMode = scanMode;
  if (points.empty()) {
    plan.refusal = "there are no points to import";
    return plan;
  }
  if (scanMode) {
    for (const CsvPoint& p : points) plan.file.records.push_back(p.point);
    return plan;
  }
  auto [low, high] = std::minmax_element(
      points.begin(), points.end(),
      [](const CsvPoint& a, const CsvPoint& b) { return a.point.number < b.point.number; });
  const std::int64_t records = std::int64_t{high->point.number} - low->point.number + 1;
  if (tooSparse(records, static_cast<std::int64_t>(points.size()))) {
    plan.refusal = sparseRefusal(records, static_cast<std::int64_t>(points.size())) +
                   " in a direct-mode file; --scan makes a scan-mode file without empty records";
    return plan;
  }
  plan.file.firstPointNumber = low->point.number;
  plan.file.records.assign(static_cast<std::size_t>(records), gapRecord());
  for (const CsvPoint& p : points) plan.file.records[p.point.number - low->point.number] = p.point;
  return plan;
}

}  // namespace cogo
