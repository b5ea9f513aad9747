// Choosing the number of the next new point, and the questions that settle a
// number that cannot simply be taken.
#pragma once

#include <cstdint>
#include <span>

namespace routegen {

class CoordinateFile;
struct PointFields;

// The questions of an allocation, answered by whoever drives it: ROUTEGEN's
// shell asks the surveyor (shell/point_number_dialogues.hpp), a program
// without a dialogue answers by its own rule.
class PointNumberQuestions {
 public:
  virtual ~PointNumberQuestions() = default;

  // The next point number holds a point: true to write the new point over it,
  // false to search for a free number. A baseline point is never written
  // over: for it only the search is offered, and true counts as false.
  virtual bool overwriteOccupied(std::int32_t number, bool baselinePoint) = 0;

  // The number the search starts from; start, the number after the occupied
  // one, where the answer is "the default". The answer lies between
  // firstPointNumber and 2147483647.
  virtual std::int32_t searchStart(std::int32_t start, std::int32_t firstPointNumber) = 0;

  // The search itself: it begins, tries each number up to the last point
  // number in turn, and ends (with a free number, or none up to 2147483647).
  virtual void searchBegins() {}
  virtual void searchTries(std::int32_t) {}
  virtual void searchEnds() {}

  // The number lies `beyond` numbers past the end of a direct-mode file (50
  // or more), whose gap would be filled with empty records: true to go on.
  virtual bool proceedBeyondEnd(std::int32_t number, std::int64_t beyond) = 0;

  // Declined beyond the end: the next point number to try instead (next, as
  // it stands, is the default), between firstPointNumber and 2147483647.
  virtual std::int32_t nextPointNumber(std::int32_t next, std::int32_t firstPointNumber) = 0;
};

// Where an allocated point is written: over the occupied record the user chose
// to overwrite, or (-1) as a new point, at its own place or appended.
struct PointSlot {
  std::int64_t occupiedRecord = -1;
};

// Makes the next point number one that may be used: a free slot, the number
// after the last one, or a number further on that the questions accept.
// Raises and stores the header's last point number (filling gaps with empty
// records in direct mode) before the caller writes the point into the slot
// returned. The baseline's entries (up to the first 0, signs aside) are never
// offered for overwriting.
PointSlot allocatePointNumber(PointNumberQuestions& questions, CoordinateFile& file, std::int32_t& next,
                              std::span<const std::int32_t> baseline);

// Writes the point into the slot the allocation gave.
void writeIntoSlot(CoordinateFile& file, const PointSlot& slot, const PointFields& point);

}  // namespace routegen
