// ROUTEGEN's program state: the console and its point-number dialogues, the
// road, the run parameters and the traversal's place, created at start-up and
// alive until the program ends.
#pragma once

#include "common/console/console.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/exports/session.hpp"
#include "routegen/profile/run_parameters.hpp"
#include "routegen/shell/point_number_dialogues.hpp"

namespace routegen {

struct ProgramState {
  explicit ProgramState(console::Console& screen) : console(screen), pointNumbers(screen) {}

  console::Console& console;
  PointNumberDialogues pointNumbers;
  Road road;
  RunParameters parameters;
  TraversalState traversal;

  // The parts the main menu's commands work on.
  Session session() { return {console, pointNumbers, road, parameters, traversal}; }
};

}  // namespace routegen
