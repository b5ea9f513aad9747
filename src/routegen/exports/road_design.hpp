// The TDS menu and the TDS road design file (".rd5").
#pragma once

namespace routegen {

struct ProgramState;

void tdsMenu(ProgramState& state);
void exportRoadDesign(ProgramState& state);

}  // namespace routegen
