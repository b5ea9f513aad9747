#include "routegen/coordinates/point_numbers.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {
namespace {

// A number 50 or more beyond the end of the file needs consent in direct
// mode, since the gap is filled with empty records.
constexpr std::int64_t farBeyondEnd = 50;

bool isFree(CoordinateFile& file, std::int32_t number) { return file.readPoint(number).number == -1; }

// Whether the number is one of the baseline's entries (a radius point's or a
// long-way PT's negative entry included), which the walk reads its geometry
// from: a point moved under it would move every point staked after it.
bool isBaselinePoint(std::span<const std::int32_t> baseline, std::int32_t number) {
  for (std::int32_t entry : baseline) {
    if (entry == 0) break;
    if (std::llabs(std::int64_t{entry}) == number) return true;
  }
  return false;
}

// One allocation: the questions, the file and the next point number it
// settles.
struct Allocation {
  PointNumberQuestions& questions;
  CoordinateFile& file;
  std::int32_t& next;
  std::span<const std::int32_t> baseline;
  PointSlot slot{};
};

// Tries start, start + 1, ... up to the last point number and takes the first
// free one, or the number after the last point. Returns false when every
// number up to 2147483647 is taken: the next point number is then 2147483647,
// occupied, and the occupied question comes back.
bool searchFreeNumber(Allocation& a, std::int32_t start) {
  a.questions.searchBegins();
  for (std::int64_t candidate = start;; ++candidate) {
    if (candidate > INT32_MAX) {
      a.next = INT32_MAX;
      a.questions.searchEnds();
      return false;
    }
    auto number = static_cast<std::int32_t>(candidate);
    if (candidate <= a.file.lastPointNumber()) {
      a.questions.searchTries(number);
      if (!isFree(a.file, number)) continue;
    }
    a.next = number;
    a.questions.searchEnds();
    return true;
  }
}

// Empty records for every number between the last point and the new one, so
// that each record of a direct-mode file keeps its computed position.
void fillGap(CoordinateFile& file, std::int32_t next) {
  for (std::int64_t number = std::int64_t{file.lastPointNumber()} + 1; number < next; ++number) {
    PointRecord empty;
    empty.number = static_cast<std::int32_t>(number);
    empty.description = std::string(16, ' ');
    file.writePoint(empty);
  }
}

enum class Choice { newNumber, overwrite };

// The number as given when it lies beyond the end; within the file, free,
// taken over or searched past.
Choice chooseNumber(Allocation& a) {
  CoordinateFile& file = a.file;
  std::int32_t& next = a.next;
  for (;;) {
    std::int64_t afterLast = std::int64_t{file.lastPointNumber()} + 1;
    if (next >= afterLast) return Choice::newNumber;
    const FoundPoint found = file.findPoint(next);
    if (found.point.number == -1) return Choice::newNumber;
    const bool baselinePoint = isBaselinePoint(a.baseline, next);
    if (a.questions.overwriteOccupied(next, baselinePoint) && !baselinePoint) {
      a.slot.occupiedRecord = found.record;
      return Choice::overwrite;
    }
    std::int32_t start = next < INT32_MAX ? next + 1 : INT32_MAX;
    next = a.questions.searchStart(start, file.firstPointNumber());
    if (next > file.lastPointNumber() || searchFreeNumber(a, next)) return Choice::newNumber;
    // Nothing free up to 2147483647: the occupied question again.
  }
}

// The number that ends the file, for the beyond-the-end question: the last
// point number, and in direct mode the number of the last record actually
// there when that is lower (a header may claim more than the records hold).
std::int64_t endOfFileNumber(const CoordinateFile& file) {
  const std::int64_t last = file.lastPointNumber();
  if (file.scanMode()) return last;
  return std::min(last, std::int64_t{file.firstPointNumber()} + file.knownRecordCount() - 1);
}

// The number chosen is taken: after consent when it lies far beyond the end
// of the file, the gap filled with empty records in direct mode, and the last
// point number raised to cover it. False when consent is refused.
bool takeNumber(Allocation& a) {
  CoordinateFile& file = a.file;
  const std::int32_t next = a.next;
  const std::int64_t end = endOfFileNumber(file);
  const bool near = next < end + farBeyondEnd || file.scanMode();
  if (!near && !a.questions.proceedBeyondEnd(next, next - end)) return false;
  if (!file.scanMode() && next > std::int64_t{file.lastPointNumber()} + 1) fillGap(file, next);
  if (next > file.lastPointNumber()) file.storeLastPointNumber(next);
  return true;
}

}  // namespace

PointSlot allocatePointNumber(PointNumberQuestions& questions, CoordinateFile& file, std::int32_t& next,
                              std::span<const std::int32_t> baseline) {
  Allocation a{questions, file, next, baseline};
  for (;;) {
    if (chooseNumber(a) == Choice::overwrite || takeNumber(a)) return a.slot;
    next = questions.nextPointNumber(next, file.firstPointNumber());
  }
}

void writeIntoSlot(CoordinateFile& file, const PointSlot& slot, const PointFields& point) {
  if (slot.occupiedRecord >= 0) {
    file.writeRecord(slot.occupiedRecord, point);
  } else {
    file.writePoint(point);
  }
}

}  // namespace routegen
