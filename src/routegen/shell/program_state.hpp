// ROUTEGEN's program state: one part per owner, created at start-up and alive
// until the program ends. Every operation takes it by reference.
#pragma once

#include "common/console/console.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"
#include "routegen/profile/run_parameters.hpp"

namespace routegen {

class PointOutput;

// The switches by which the exports redirect the points the traversal makes.
struct ExportSwitches {
  bool pointListMode = false;   // the TDS point list export runs
  int roadlineState = 0;        // 0 idle, 1 export started, 2 a record written
  PointOutput* output = nullptr;  // the active output; nullptr stores points normally
  int profileCursor = 1;          // the PVI entry the point list works on
};

struct ProgramState {
  explicit ProgramState(console::Console& screen) : console(screen) {}

  console::Console& console;
  CoordinateFile coordinates;
  RunParameters parameters;
  BaselineList baseline;
  TraversalState traversal;
  ProfileTable profile;
  SuperelevationTables superelevation;
  ExportSwitches exports;
};

}  // namespace routegen
