// The run-parameter questions and the PARAMETERS MENU.
#pragma once

#include <string>

#include "routegen/profile/run_parameters.hpp"
#include "routegen/profile/superelevation.hpp"

namespace routegen {

struct ProgramState;

void askStartStation(ProgramState& state);
void askHorizontalOffset(ProgramState& state);
void askVerticalOffset(ProgramState& state);

// Interprets a vertical offset text into the cross slope, the superelevation
// slope flag, the slope distance and the vertical constant. Returns the
// message: empty when the text is valid.
std::string interpretVerticalOffset(RunParameters& p, const SuperelevationTables& tables, const std::string& typed);

void parametersMenu(ProgramState& state);

}  // namespace routegen
