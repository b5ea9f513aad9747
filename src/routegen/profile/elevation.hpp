// Elevations and grades along the profile.
#pragma once

#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/run_parameters.hpp"
#include "routegen/profile/superelevation.hpp"

namespace routegen {

// The profile at a station, for the offset in force.
struct Elevation {
  double elevation;       // the no-elevation value when there is none
  double grade;           // the profile grade, a fraction (0 where there is none)
  bool onVerticalCurve;
  double crossSlope;      // the cross slope used: the superelevation rate when the offset asks for it
};

// The profile at station s, with the cross-slope and constant terms of the
// vertical offset. The interval search starts at entry searchFrom (held
// within 1..n-1): the odd points of the point-list walk start it near the
// entry they work on, which decides the side of a vertical drop.
Elevation elevationAt(const ProfileTable& profile, const SuperelevationTables& superelevation,
                      const RunParameters& run, double s, int searchFrom = 1);

// The plain profile on the vertical curve of entry k (no offset terms).
Elevation curveElevation(const ProfileTable& profile, double s, int k);

}  // namespace routegen
