// The TDS menu and the TDS road design file (".rd5").
#pragma once

namespace routegen {

struct ProgramState;

// "T - TDS files": the point list ("P"), the road design file ("R") or back ("E").
void tdsMenu(ProgramState& state);

// Makes the starting point at the start station, then writes the horizontal,
// vertical, template, superelevation and closing sections of the road.
void exportRoadDesign(ProgramState& state);

}  // namespace routegen
