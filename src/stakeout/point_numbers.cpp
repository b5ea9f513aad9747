#include "stakeout/point_numbers.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace stakeout {
namespace {

constexpr std::int64_t mostNumber = std::numeric_limits<std::int32_t>::max();

std::string numberText(std::int64_t n) { return text::wholeText(n); }

// What numbering has reached: the next number to try, the last point number
// and the whole records, as the points taken so far leave them.
struct Reach {
  std::int64_t next;
  std::int64_t last;
  std::int64_t records;
};

// The numbers no new point may take, read once so that numbering asks the
// file nothing per point: the baseline's, and those ROUTEGEN finds a point
// under (in direct mode the number of every record that is not empty, in
// scan mode every number stored).
std::unordered_set<std::int64_t> takenNumbers(const routegen::CoordinateFile& file,
                                              const std::set<std::int32_t>& baseline) {
  std::unordered_set<std::int64_t> taken(baseline.begin(), baseline.end());
  file.forEachRecord([&](std::int64_t k, const routegen::PointRecord& record) {
    if (record.number == routegen::emptyRecordNumber) return;
    taken.insert(file.scanMode() ? std::int64_t{record.number} : file.firstPointNumber() + std::int64_t{k});
  });
  return taken;
}

// The number that ends the file for the beyond-the-end rule: the last point
// number, and in direct mode the number of the last record there when that
// is lower.
std::int64_t endOfFile(const routegen::CoordinateFile& file, const Reach& reach) {
  if (file.scanMode()) return reach.last;
  return std::min(reach.last, std::int64_t{file.firstPointNumber()} + reach.records - 1);
}

std::int64_t takeNumber(const routegen::CoordinateFile& file, const std::unordered_set<std::int64_t>& taken,
                        bool allowGap, Reach& reach) {
  std::int64_t n = reach.next;
  while (n <= mostNumber && taken.count(n) != 0) ++n;
  if (n > mostNumber) throw cli::Failure{file.name(), "the points would need numbers beyond 2147483647"};
  const std::int64_t end = endOfFile(file, reach);
  if (!file.scanMode() && n >= end + farBeyondEnd && !allowGap) {
    throw cli::Failure{file.name(), "point " + numberText(n) + " lies " + numberText(n - end) +
                                      " beyond the end of the file (point " + numberText(end) +
                                      "); --allow-gap fills the gap with empty records"};
  }
  reach.next = n + 1;
  reach.last = std::max(reach.last, n);
  reach.records = file.scanMode() ? reach.records + 1 : std::max(reach.records, n - file.firstPointNumber() + 1);
  return n;
}

// The header with its last point number raised; its text and first point
// number as they were.
void raiseLastPointNumber(std::string& bytes, const routegen::CoordinateFile& file, std::int32_t last) {
  const std::int32_t first = file.scanMode() ? routegen::scanModeMark : file.firstPointNumber();
  const std::string header = routegen::headerBytes(bytes.substr(0, routegen::headerTextSize), last, first);
  bytes.replace(0, header.size(), header);
}

}  // namespace

std::set<std::int32_t> baselineNumbers(const routegen::BaselineList& list) {
  std::set<std::int32_t> numbers;
  for (int i = 1; list.at(i) != 0; ++i) numbers.insert(list.at(i) < 0 ? -list.at(i) : list.at(i));
  return numbers;
}

void numberPoints(const routegen::CoordinateFile& file, const std::set<std::int32_t>& baseline, const Numbering& numbering,
                  std::vector<StakedPoint>& points) {
  Reach reach{numbering.firstPoint.value_or(std::int64_t{file.lastPointNumber()} + 1), file.lastPointNumber(),
              file.wholeRecordCount()};
  if (!file.scanMode() && reach.next < file.firstPointNumber()) {
    throw cli::Failure{file.name(), "begins with point " + numberText(file.firstPointNumber()) + ", so --first-point " +
                                      numberText(reach.next) + " has no record"};
  }
  const std::unordered_set<std::int64_t> taken = takenNumbers(file, baseline);
  for (StakedPoint& p : points) p.number = static_cast<std::int32_t>(takeNumber(file, taken, numbering.allowGap, reach));
}

std::string withPoints(std::string bytes, const routegen::CoordinateFile& file, const std::vector<StakedPoint>& points) {
  std::int64_t records = routegen::wholeRecordsIn(static_cast<std::int64_t>(bytes.size()));
  std::int32_t last = file.lastPointNumber();
  const std::string empty = routegen::emptyRecordBytes();
  for (const StakedPoint& p : points) {
    const routegen::PointRecord record{p.number, p.northing, p.easting, p.elevation.value_or(routegen::noElevation),
                                      p.description};
    // A point at 0, 0 is stored as an empty record, as ROUTEGEN stores it.
    const bool atZero = p.northing == 0.0 && p.easting == 0.0;
    const std::string at = routegen::recordBytes(record, atZero ? routegen::emptyRecordNumber : p.number);
    const std::int64_t k = file.scanMode() ? records : std::int64_t{p.number} - file.firstPointNumber();
    if (k >= records) {
      bytes.resize(static_cast<std::size_t>(routegen::recordOffset(records)));
      for (; records < k; ++records) bytes += empty;
      bytes += at;
      ++records;
    } else {
      bytes.replace(static_cast<std::size_t>(routegen::recordOffset(k)), at.size(), at);
    }
    last = std::max(last, p.number);
  }
  if (last != file.lastPointNumber()) raiseLastPointNumber(bytes, file, last);
  return bytes;
}

}  // namespace stakeout
