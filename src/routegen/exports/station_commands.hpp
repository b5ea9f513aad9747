// The A and O commands of the main menu: staking points into the coordinate file.
#pragma once

#include "routegen/exports/session.hpp"

namespace routegen {

// "A - All stations at a specific interval"
void stakeAtInterval(Session& session);
// "O - Odd stations"
void stakeOddStations(Session& session);

}  // namespace routegen
