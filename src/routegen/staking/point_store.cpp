// Storing staked points in the coordinate file.
#include "routegen/staking/point_store.hpp"

#include <charconv>
#include <limits>

namespace routegen {

PointFields PointStore::fieldsFor(std::int32_t number, const StationPoint& point) {
  return {number, point.northing, point.easting, point.elevation.value_or(noElevation), point.description.view()};
}

void PointStore::store(const PointSlot& slot, const StationPoint& point) {
  writeIntoSlot(file_, slot, fieldsFor(next_, point));
  stored(point);
}

void PointStore::append(const StationPoint& point) {
  file_.appendNext(fieldsFor(next_, point));
  stored(point);
}

void PointStore::stored(const StationPoint& point) {
  setNumberDigits(next_);
  line_.clear();
  line_.append(std::string_view(numberDigits_.data(), numberDigitCount_));
  line_.append("  ");
  line_.append(point.description.view());
  report_.pointStored(line_.view());
  // At the highest point number the number stays: the next allocation then
  // finds it occupied and asks.
  if (next_ < std::numeric_limits<std::int32_t>::max()) ++next_;
}

void PointStore::setNumberDigits(std::int32_t number) {
  if (number == shownNumber_ && shownNumber_ != 0) return;
  if (shownNumber_ > 0 && shownNumber_ < std::numeric_limits<std::int32_t>::max() && number == shownNumber_ + 1) {
    // 1299 + 1: the trailing nines turn to zeros and the digit before them
    // goes up; all nines take one digit more, which the writing below gives.
    std::size_t i = numberDigitCount_;
    while (i > 0 && numberDigits_[i - 1] == '9') numberDigits_[--i] = '0';
    if (i > 0) {
      ++numberDigits_[i - 1];
      shownNumber_ = number;
      return;
    }
  }
  numberDigitCount_ = static_cast<std::size_t>(
      std::to_chars(numberDigits_.data(), numberDigits_.data() + numberDigits_.size(), number).ptr -
      numberDigits_.data());
  shownNumber_ = number;
}

void StoringOutput::takePoint(StationPoint& point) {
  // The next point of the file goes the short way, which writes the same
  // bytes; the questions can only come for any other.
  if (file_.appendsNext(next_)) {
    store_.append(point);
  } else {
    store_.store(allocatePointNumber(questions_, file_, next_, baseline_.entries()), point);
  }
}

}  // namespace routegen
