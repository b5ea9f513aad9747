// What the commands of the main menu work on: the console, the questions of
// the point-number allocation, the road, the run parameters and the place the
// last traversal reached.
#pragma once

#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/profile/run_parameters.hpp"

namespace console { class Console; }

namespace routegen {

struct Session {
  console::Console& console;
  PointNumberQuestions& pointNumbers;
  Road& road;
  RunParameters& parameters;
  TraversalState& traversal;
};

}  // namespace routegen
