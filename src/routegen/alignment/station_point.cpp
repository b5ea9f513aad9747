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
  text::FixedText text;
  appendOffsetText(text, horizontalOffset);
  return std::string(text.view());
}

void appendOffsetText(text::FixedText& out, double horizontalOffset) {
  const double magnitude = std::abs(horizontalOffset);
  // Below 1, 1000 is added to keep the leading zeros: 0.05 gives 1005, of
  // which the last three digits show as 0.05.
  const bool belowOne = magnitude < 1;
  const long long hundredths = std::llrint(belowOne ? magnitude * 100 + 1000 : magnitude * 100);
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, hundredths).ptr;
  char* begin = belowOne ? end - 3 : digits;
  out.append(std::string_view(begin, static_cast<std::size_t>(end - 2 - begin)));
  out.append('.');
  out.append(std::string_view(end - 2, 2));
}

std::string stationDescription(double station, double horizontalOffset) {
  text::FixedText text;
  appendStationDescription(text, station, horizontalOffset);
  return std::string(text.view());
}

void appendStationDescription(text::FixedText& out, double station, double horizontalOffset) {
  text::appendStationText(out, station);
  out.append(horizontalOffset < 0 ? "\\Lt" : "\\Rt");
  appendOffsetText(out, horizontalOffset);
}

StationPoint makeStationPoint(double station, PlanePoint position, double horizontalOffset,
                              const Elevation& profile) {
  StationPoint point;
  point.station = station;
  point.northing = position.northing;
  point.easting = position.easting;
  point.profile = profile;
  point.elevation = profile.elevation;
  appendStationDescription(point.description, station, horizontalOffset);
  return point;
}

void showOutOfRange(console::Console& screen, double station) {
  screen.soundBell();
  screen.clearScreen();
  screen.showLine(text::stationText(station) + " is out of range.");
  screen.showLine("");
  console::pressAnyKey(screen);
}

void showOffsetPastRadiusPoint(console::Console& screen, const BaselineElement& curve, double offset) {
  screen.soundBell();
  screen.clearScreen();
  screen.showLine("Offset " + offsetText(offset) + (offset < 0 ? " to the left" : " to the right") +
                  " lies beyond the radius point");
  screen.showLine("of the curve with RP " + text::wholeText(curve.radiusEntry) + " (radius " +
                  offsetText(curve.meanRadius()) + ").");
  screen.showLine("");
  console::pressAnyKey(screen);
}

void PointStore::store(const PointSlot& slot, const StationPoint& point) {
  record_.number = next_;
  record_.northing = point.northing;
  record_.easting = point.easting;
  record_.elevation = point.elevation;
  // The record keeps the first characters only; taking no more keeps the
  // string's room the same from one point to the next.
  record_.description.assign(point.description.view().substr(0, descriptionSize - 1));
  writeIntoSlot(file_, slot, record_);
  line_.clear();
  text::appendWholeText(line_, next_);
  line_.append("  ");
  line_.append(point.description.view());
  screen_.showLine(line_.view());
  // At the highest point number the number stays: the next allocation then
  // finds it occupied and asks.
  if (next_ < std::numeric_limits<std::int32_t>::max()) ++next_;
}

void StoringOutput::takePoint(StationPoint& point) {
  store_.store(allocatePointNumber(questions_, file_, next_, baseline_.entries()), point);
}

}  // namespace routegen
