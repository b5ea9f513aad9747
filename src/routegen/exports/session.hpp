// What the commands of the main menu work on: the console, the questions of
// the point-number allocation, the road, the run parameters and the place the
// last A or O walk reached.
#pragma once

#include "routegen/alignment/road.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/staking/run_parameters.hpp"
#include "routegen/staking/stake.hpp"

namespace console { class Console; }

namespace routegen {

struct Session {
  console::Console& console;
  PointNumberQuestions& pointNumbers;
  Road& road;
  RunParameters& parameters;
  StakingPlace& place;
};

}  // namespace routegen
