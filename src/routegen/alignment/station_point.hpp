// The point at a station and horizontal offset, and where it goes.
#pragma once

#include <string>

#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/profile/elevation.hpp"

namespace routegen {

struct ProgramState;

// A point made at a station, before it is handed to the active output.
struct StationPoint {
  double station = 0.0;
  double northing = 0.0;
  double easting = 0.0;
  double elevation = 0.0;
  std::string description;  // e.g. "12+34.56\Rt5.00"
  Elevation profile{};      // the profile lookup that gave the elevation
};

// The active output of the traversal. Normally points are stored in the
// coordinate file; an export that wants them otherwise installs its own output
// in the program state for as long as it runs.
class PointOutput {
 public:
  virtual ~PointOutput() = default;
  virtual void takePoint(ProgramState& state, StationPoint& point) = 0;
};

// The offset part of a description: |H| with two decimals, halves of a
// hundredth to the even hundredth: 5 gives "5.00", 0.125 gives "0.12".
std::string offsetText(double horizontalOffset);

// The description of a point: station text, "\Rt" or "\Lt", offset text;
// 1234.56 with H = 5 gives "12+34.56\Rt5.00".
std::string stationDescription(double station, double horizontalOffset);

// Computes the point at the station (base point, direction and distance as
// the traversal gives them, then the horizontal offset), its elevation and
// description, and hands it to the active output.
void makeStationPoint(ProgramState& state, double station, double baseNorthing,
                      double baseEasting, double direction, double distance);

// The normal output's last steps, once the point number is settled: write the
// point under the next point number, show its screen line, count the number.
void storeAllocatedPoint(ProgramState& state, const PointSlot& slot, const StationPoint& point);

// The normal output: allocate the point number, then storeAllocatedPoint.
void storeStationPoint(ProgramState& state, const StationPoint& point);

}  // namespace routegen
