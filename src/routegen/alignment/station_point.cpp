// The point at a station and horizontal offset: position, elevation,
// description, and the hand-over to the active output.
#include "routegen/alignment/station_point.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/text/text_forms.hpp"
#include "routegen/alignment/geometry.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/profile/elevation.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {

std::string offsetText(double horizontalOffset) {
  const double magnitude = std::abs(horizontalOffset);
  // Below 1, 1000 is added to keep the leading zeros: 0.05 gives 1005, of
  // which the last three digits show as 0.05.
  const bool belowOne = magnitude < 1;
  const long long hundredths = std::llrint(belowOne ? magnitude * 100 + 1000 : magnitude * 100);
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, hundredths).ptr;
  char* begin = belowOne ? end - 3 : digits;
  std::string text(begin, end - 2);
  text += '.';
  text.append(end - 2, end);
  return text;
}

std::string stationDescription(double station, double horizontalOffset) {
  std::string description = text::stationText(station);
  description += horizontalOffset < 0 ? "\\Lt" : "\\Rt";
  description += offsetText(horizontalOffset);
  return description;
}

void makeStationPoint(ProgramState& state, double station, double baseNorthing,
                      double baseEasting, double direction, double distance) {
  const double offset = state.parameters.horizontalOffset;
  StationPoint point;
  point.station = station;
  if (state.traversal.curveMode) {
    // The base point is the radius point: the offset moves the point along
    // the radius, towards the centre on the side the curve turns to.
    double radial = distance - state.traversal.curveSide * offset;
    point.northing = baseNorthing + std::cos(direction) * radial;
    point.easting = baseEasting + std::sin(direction) * radial;
  } else {
    double rightNormal = direction + pi / 2;
    point.northing = baseNorthing + std::cos(direction) * distance + std::cos(rightNormal) * offset;
    point.easting = baseEasting + std::sin(direction) * distance + std::sin(rightNormal) * offset;
  }
  // The odd points of the point-list walk search the profile from the entry
  // before the one the walk works on.
  const bool nearCursor = state.exports.pointListMode && state.traversal.mode == 'o';
  const int searchFrom = nearCursor ? std::max(state.exports.profileCursor, 1) - 1 : 1;
  point.profile = elevationAt(state.profile, state.superelevation, state.parameters, station, searchFrom);
  point.elevation = point.profile.elevation;
  point.description = stationDescription(station, offset);
  if (state.exports.output != nullptr) {
    state.exports.output->takePoint(state, point);
  } else {
    storeStationPoint(state, point);
  }
}

void storeAllocatedPoint(ProgramState& state, const PointSlot& slot, const StationPoint& point) {
  std::int32_t& number = state.parameters.nextPointNumber;
  writeIntoSlot(state.coordinates, slot,
                PointRecord{number, point.northing, point.easting, point.elevation, point.description});
  std::string line = text::wholeText(number);
  line += "  ";
  line += point.description;
  state.console.showLine(line);
  // At the highest point number the number stays: the next allocation then
  // finds it occupied and asks.
  if (number < std::numeric_limits<std::int32_t>::max()) ++number;
}

void storeStationPoint(ProgramState& state, const StationPoint& point) {
  const PointSlot slot = allocatePointNumber(state.console, state.coordinates, state.parameters.nextPointNumber);
  storeAllocatedPoint(state, slot, point);
}

}  // namespace routegen
