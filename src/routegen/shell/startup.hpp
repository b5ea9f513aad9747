// ROUTEGEN's start-up questions, in their fixed order, and its main menu.
#pragma once

namespace routegen {

struct ProgramState;

// Asks for the coordinate file, the sequence lines, the PVI file (and loads
// the superelevation file beside it) and the run parameters. Returns false
// when the user ended the program at the first question.
bool startUp(ProgramState& state);

// Runs the main menu until "E", which closes the coordinate file.
void mainMenu(ProgramState& state);

}  // namespace routegen
