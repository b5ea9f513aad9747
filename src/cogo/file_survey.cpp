/*
 * Checks the records of a coordinate file against its header. Records go in one by one through
 * add, which counts them and notes a misplaced number at once, or in scan mode only stores the
 * numbers. finish then looks for repeated numbers, checks the header's own figures against what
 * was seen and moves the facts out, so it is called once, after the last record. Every problem is
 * counted, but the list kept is cut to its first entries.
 */
#include "cogo/file_survey.hpp"

#include <algorithm>

#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

std::string recordName(std::int64_t k) { return "record " + text::wholeText(k + 1); }

std::string pointName(std::int32_t number) { return "point " + text::wholeText(number); }

}  // namespace

void FileSurvey::add(std::int64_t k, const routegen::PointRecord& record) {
  ++facts_.records;
  if (record.number == routegen::emptyRecordNumber) {
    ++facts_.emptyRecords;
    return;
  }
  ++facts_.points;
  // The first point is taken whatever its number, as highest_ starts at 0 and would hide numbers
  // below it.
  if (facts_.points == 1 || record.number > highest_) {
    highest_ = record.number;
    highestRecord_ = k;
  }
  if (header_.scanMode) {
    stored_.emplace_back(record.number, k);
    return;
  }
  // Added in 64 bits, so that a high first number plus k does not overflow.
  const std::int64_t belongs = std::int64_t{header_.firstPointNumber} + k;
  if (record.number != belongs) {
    note(recordName(k) + " holds " + pointName(record.number) + " where point " + text::wholeText(belongs) +
         " belongs");
  }
}

// Scan mode: the records that hold a number met before, in record order.
void FileSurvey::noteNumbersAgain() {
  // By number, then by record, so each run of equal numbers starts with its lowest record.
  std::sort(stored_.begin(), stored_.end());
  struct Again {
    std::int64_t record, first;
    std::int32_t number;
  };
  std::vector<Again> again;
  for (std::size_t i = 1, first = 0; i < stored_.size(); ++i) {
    if (stored_[i].first != stored_[first].first) {
      first = i;
      continue;
    }
    again.push_back({stored_[i].second, stored_[first].second, stored_[i].first});
  }
  // Back into record order, as note keeps only the first problems it gets.
  std::sort(again.begin(), again.end(), [](const Again& a, const Again& b) { return a.record < b.record; });
  for (const Again& a : again) {
    note(recordName(a.record) + " holds " + pointName(a.number) + " again (first in " + recordName(a.first) + ")");
  }
}

FileFacts FileSurvey::finish() {
  noteNumbersAgain();
  const std::int64_t tail = (header_.length - routegen::headerSize) % routegen::recordSize;
  if (tail != 0) {
    headerProblems_.push_back("the last record is cut short: " + text::wholeText(tail) + " of its " +
                              text::wholeText(routegen::recordSize) + " bytes");
  }
  if (facts_.points > 0 && highest_ > header_.lastPointNumber) {
    headerProblems_.push_back("the header's last point number " + text::wholeText(header_.lastPointNumber) +
                              " lies below " + pointName(highest_) + " in " + recordName(highestRecord_));
  }
  // One beyond is what a write cut off between the header and its record
  // leaves: the next point takes that number (see goOnAfterACutOffWrite).
  const std::int64_t lastRecorded = std::int64_t{header_.firstPointNumber} + facts_.records - 1;
  // With first point 1 and 10 records the last stands for point 10: a header that says 11 passes,
  // 12 is reported.
  if (!header_.scanMode && header_.lastPointNumber > lastRecorded + 1) {
    headerProblems_.push_back("the header's last point number " + text::wholeText(header_.lastPointNumber) +
                              " lies beyond the last record, which stands for point " +
                              text::wholeText(lastRecorded));
  }
  facts_.problemCount += static_cast<std::int64_t>(headerProblems_.size());
  // Header problems go first, so the cut below drops record problems before them.
  headerProblems_.insert(headerProblems_.end(), facts_.problems.begin(), facts_.problems.end());
  headerProblems_.resize(std::min(headerProblems_.size(), problemsShown));
  facts_.problems = std::move(headerProblems_);
  return std::move(facts_);
}

void FileSurvey::note(std::string problem) {
  ++facts_.problemCount;
  if (facts_.problems.size() < problemsShown) facts_.problems.push_back(std::move(problem));
}

}  // namespace cogo
