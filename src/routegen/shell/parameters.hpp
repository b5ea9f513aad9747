// The run-parameter questions and the PARAMETERS MENU.
#pragma once

namespace routegen {

struct ProgramState;

void askStartStation(ProgramState& state);
void askHorizontalOffset(ProgramState& state);
void askVerticalOffset(ProgramState& state);

void parametersMenu(ProgramState& state);

}  // namespace routegen
