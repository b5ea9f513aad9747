// ROUTEGEN's program state: the console and its point-number dialogues, the
// road, the run parameters and the place the last walk reached, created at
// start-up and alive until the program ends.
#pragma once

#include "common/console/console.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/exports/session.hpp"
#include "routegen/shell/point_number_dialogues.hpp"
#include "routegen/staking/run_parameters.hpp"
#include "routegen/staking/stake.hpp"

namespace routegen {

struct ProgramState {
  explicit ProgramState(console::Console& screen) : console(screen), pointNumbers(screen) {}

  console::Console& console;
  PointNumberDialogues pointNumbers;
  Road road;
  RunParameters parameters;
  StakingPlace place;

  // The parts the main menu's commands work on.
  Session session() { return {console, pointNumbers, road, parameters, place}; }
};

}  // namespace routegen
