// What the commands of the main menu work on: the console, the road, the run
// parameters and the place the last A or O walk reached.
#pragma once

#include "routegen/alignment/road.hpp"
#include "routegen/staking/run_parameters.hpp"
#include "routegen/staking/stake.hpp"

namespace console { class Console; }

namespace routegen {

struct Session {
  console::Console& console;
  Road& road;
  RunParameters& parameters;
  StakingPlace& place;
};

}  // namespace routegen
