// Choosing the number of the next new point, and the question that sets it.
#pragma once

namespace routegen {

struct ProgramState;

// "Enter first new point number >": may change the next point number. Asked
// at start-up, from the PARAMETERS MENU and when a number beyond the end of
// the file is refused.
void askNextPointNumber(ProgramState& state);

// Makes the next point number one that may be used: a free slot, the number
// after the last one, or a number further on that the user accepts. Raises
// and stores the header's last point number (filling gaps with empty records
// in direct mode) before the caller writes the point.
void allocatePointNumber(ProgramState& state);

}  // namespace routegen
