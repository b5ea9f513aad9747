// The A and O commands of the main menu: staking points into the coordinate file.
#pragma once

namespace routegen {

struct ProgramState;

// "A - All stations at a specific interval"
void stakeAtInterval(ProgramState& state);
// "O - Odd stations"
void stakeOddStations(ProgramState& state);

}  // namespace routegen
