// The Geodimeter Roadline file: the baseline's points, stations and radii.
#pragma once

namespace routegen {

struct ProgramState;

void exportRoadline(ProgramState& state);

}  // namespace routegen
