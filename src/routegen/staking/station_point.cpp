// The point at a station and horizontal offset: position, elevation and
// description.
#include "routegen/staking/station_point.hpp"

#include <charconv>
#include <cmath>

#include "common/text/text_forms.hpp"

namespace routegen {

// Forms the description text of a staked point and fills in the point itself. The append functions
// write into the caller's FixedText, and the string versions wrap them. A description is the
// station text followed by the offset part; the makeStationPoint that takes a numeric offset forms
// that part first, then hands over to the one that takes it as text.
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
  // Holds the longest long long, 20 characters with its sign, so the conversion cannot run out of
  // room.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, hundredths).ptr;
  // Rounding up to 1 also works: 0.996 becomes 1100, shown as 1.00. From 1 upward every digit
  // counts: 12.5 becomes 1250, shown as 12.50.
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
  appendOffsetPart(out, horizontalOffset);
}

void appendOffsetPart(text::FixedText& out, double horizontalOffset) {
  // The side comes from the unrounded sign, so -0.001 gives "\Lt0.00"; zero goes to the right.
  out.append(horizontalOffset < 0 ? "\\Lt" : "\\Rt");
  appendOffsetText(out, horizontalOffset);
}

StationPoint makeStationPoint(double station, PlanePoint position, std::string_view offsetPart,
                              const Elevation& profile) {
  // The element and midCurve fields keep their defaults here; the walk's makePoint sets them
  // afterwards.
  StationPoint point;
  point.station = station;
  point.northing = position.northing;
  point.easting = position.easting;
  point.profile = profile;
  point.elevation = profile.elevation;
  text::appendStationText(point.description, station);
  point.description.append(offsetPart);
  return point;
}

StationPoint makeStationPoint(double station, PlanePoint position, double horizontalOffset,
                              const Elevation& profile) {
  text::FixedText offsetPart;
  appendOffsetPart(offsetPart, horizontalOffset);
  return makeStationPoint(station, position, offsetPart.view(), profile);
}

}  // namespace routegen
