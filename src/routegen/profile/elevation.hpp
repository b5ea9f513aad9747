// Elevations and grades along the profile.
#pragma once

#include <optional>

#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"

namespace routegen {

// The vertical offset of the points: a cross slope acting over the slope
// distance (taken from the superelevation table of the distance's side at
// every station, or a fixed fraction: 2% is 0.02), and a constant.
struct VerticalOffset {
  double crossSlope = 0.0;
  bool superelevationSlope = false;
  double slopeDistance = 0.0;
  double constant = 0.0;
};

// The profile at a station, for the offset in force.
struct Elevation {
  std::optional<double> elevation;  // none outside the profile, or without one
  double grade;           // the profile grade, a fraction (0 where there is none)
  bool onVerticalCurve;
  double crossSlope;      // the cross slope used: the superelevation rate when the offset asks for it
};

// The profile at station s, with the cross-slope and constant terms of the
// vertical offset; no vertical offset ("No elevations") gives no elevation.
// The interval search starts at entry searchFrom (held
// within 1..n-1): the odd points of the point-list walk start it near the
// entry they work on, which decides the side of a vertical drop.
Elevation elevationAt(const ProfileTable& profile, const SuperelevationTables& superelevation,
                      const std::optional<VerticalOffset>& vertical, double s, int searchFrom = 1);

// A walk's memory of the grade line its last elevation lay on (the entry it
// begins at, and its grade), so that the stations along one grade line cost
// one division between them. Kept for one profile table only.
struct GradeLineMemory {
  int entry = 0;  // 0: none yet
  double grade = 0.0;
};

// elevationAt, remembering the grade line in memory.
Elevation elevationAt(const ProfileTable& profile, const SuperelevationTables& superelevation,
                      const std::optional<VerticalOffset>& vertical, double s, int searchFrom,
                      GradeLineMemory& memory);

// The plain profile on the vertical curve of entry k (no offset terms).
Elevation curveElevation(const ProfileTable& profile, double s, int k);

}  // namespace routegen
