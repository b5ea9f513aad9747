// The point at a station and horizontal offset, and where a walk hands it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text/fixed_text.hpp"
#include "routegen/alignment/element.hpp"
#include "routegen/profile/elevation.hpp"

namespace routegen {

// A point made at a station, before it is handed to the output.
struct StationPoint {
  double station = 0.0;
  double northing = 0.0;
  double easting = 0.0;
  std::optional<double> elevation;  // none without a profile there, or without elevations
  Elevation profile{};              // the profile lookup that gave the elevation
  // Where the walk made it: the element, and whether it is the mid-curve
  // point of a curve (made only when the request asks for them).
  const BaselineElement* element = nullptr;
  bool midCurve = false;
  // Last, so that the fields above and the start of the text lie together.
  text::FixedText description;  // e.g. "12+34.56\Rt5.00"
};

// Where a walk's points go, and what it is told on the way.
class PointOutput {
 public:
  virtual ~PointOutput() = default;
  virtual void takePoint(StationPoint& point) = 0;
  // An odd station that lies outside the baseline.
  virtual void stationOutOfRange(double station) = 0;
  // A curve on which the offset lies beyond the radius point: it gets no
  // points. Told once for each curve a walk meets so.
  virtual void offsetPastRadiusPoint(const BaselineElement&, double) {}
};

// The offset part of a description: |H| with two decimals, halves of a
// hundredth to the even hundredth: 5 gives "5.00", 0.125 gives "0.12".
std::string offsetText(double horizontalOffset);
void appendOffsetText(text::FixedText& out, double horizontalOffset);

// The description of a point: station text, "\Rt" or "\Lt", offset text;
// 1234.56 with H = 5 gives "12+34.56\Rt5.00".
std::string stationDescription(double station, double horizontalOffset);
void appendStationDescription(text::FixedText& out, double station, double horizontalOffset);

// The part of the description after the station, "\Rt5.00" for H = 5: the
// same for every point of a walk, so worked out once for it.
void appendOffsetPart(text::FixedText& out, double horizontalOffset);

// The point at a station: its position, the elevation found for it and its
// description.
StationPoint makeStationPoint(double station, PlanePoint position, double horizontalOffset,
                              const Elevation& profile);
// The same with the offset part of the description given (appendOffsetPart).
StationPoint makeStationPoint(double station, PlanePoint position, std::string_view offsetPart,
                              const Elevation& profile);

}  // namespace routegen
