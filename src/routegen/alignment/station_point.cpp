// The point at a station and horizontal offset: position, elevation,
// description, and the normal output that stores it.
#include "routegen/alignment/station_point.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/console/dialogue.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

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

StationPoint makeStationPoint(double station, PlanePoint position, double horizontalOffset,
                              const Elevation& profile) {
  StationPoint point;
  point.station = station;
  point.northing = position.northing;
  point.easting = position.easting;
  point.profile = profile;
  point.elevation = profile.elevation;
  point.description = stationDescription(station, horizontalOffset);
  return point;
}

void showOutOfRange(console::Console& screen, double station) {
  screen.soundBell();
  screen.clearScreen();
  screen.showLine(text::stationText(station) + " is out of range.");
  screen.showLine("");
  console::pressAnyKey(screen);
}

void storeAllocatedPoint(console::Console& screen, CoordinateFile& file, std::int32_t& next, const PointSlot& slot,
                         const StationPoint& point) {
  writeIntoSlot(file, slot, PointRecord{next, point.northing, point.easting, point.elevation, point.description});
  std::string line = text::wholeText(next);
  line += "  ";
  line += point.description;
  screen.showLine(line);
  // At the highest point number the number stays: the next allocation then
  // finds it occupied and asks.
  if (next < std::numeric_limits<std::int32_t>::max()) ++next;
}

void StoringOutput::takePoint(StationPoint& point) {
  const PointSlot slot = allocatePointNumber(screen_, file_, next_);
  storeAllocatedPoint(screen_, file_, next_, slot, point);
}

}  // namespace routegen
