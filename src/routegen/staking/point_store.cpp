// Storing staked points in the coordinate file.
#include "routegen/staking/point_store.hpp"

#include <limits>

#include "common/text/text_forms.hpp"

namespace routegen {

void PointStore::store(const PointSlot& slot, const StationPoint& point) {
  record_.number = next_;
  record_.northing = point.northing;
  record_.easting = point.easting;
  record_.elevation = point.elevation.value_or(noElevation);
  // The record keeps the first characters only; taking no more keeps the
  // string's room the same from one point to the next.
  record_.description.assign(point.description.view().substr(0, descriptionSize - 1));
  writeIntoSlot(file_, slot, record_);
  line_.clear();
  text::appendWholeText(line_, next_);
  line_.append("  ");
  line_.append(point.description.view());
  report_.pointStored(line_.view());
  // At the highest point number the number stays: the next allocation then
  // finds it occupied and asks.
  if (next_ < std::numeric_limits<std::int32_t>::max()) ++next_;
}

void StoringOutput::takePoint(StationPoint& point) {
  store_.store(allocatePointNumber(questions_, file_, next_, baseline_.entries()), point);
}

}  // namespace routegen
