// Elevations and grades along the profile.
#pragma once

namespace routegen {

struct ProgramState;

// Elevation of the road at station s for the offset in force (the no-elevation
// value when there is none); leaves the current grade and the vertical-curve
// flag in the profile table, and the superelevation rate in the cross slope
// when the vertical offset asks for it.
double profileElevation(ProgramState& state, double s);

// Elevation on the vertical curve of entry k; sets the grade and the flag.
double curveElevation(ProgramState& state, double s, int k);

}  // namespace routegen
