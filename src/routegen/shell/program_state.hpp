// ROUTEGEN's program state: the console, the road, the run parameters and the
// traversal's place, created at start-up and alive until the program ends.
#pragma once

#include "common/console/console.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/exports/session.hpp"
#include "routegen/profile/run_parameters.hpp"

namespace routegen {

struct ProgramState {
  explicit ProgramState(console::Console& screen) : console(screen) {}

  console::Console& console;
  Road road;
  RunParameters parameters;
  TraversalState traversal;

  // The parts the main menu's commands work on.
  Session session() { return {console, road, parameters, traversal}; }
};

}  // namespace routegen
