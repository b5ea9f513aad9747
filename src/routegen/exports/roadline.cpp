// The Roadline export: the centre line of the road as labelled lines for the
// total station. The traversal walks the baseline with interval 0; every
// point it makes becomes a record here instead of a stored point.
#include "routegen/exports/roadline.hpp"

#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/alignment/traversal.hpp"
#include "routegen/exports/export_scope.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {

namespace {

// A last station far beyond any baseline: the walk runs to its end.
constexpr double beyondTheBaseline = 99999999;

// Export states: no record written yet, then at least one.
constexpr int exportStarted = 1;
constexpr int recordWritten = 2;

class RoadlineOutput : public PointOutput {
 public:
  explicit RoadlineOutput(console::TextFileWriter& file) : file_(file) {}
  void takePoint(ProgramState& state, StationPoint& point) override {
    writeRoadlineRecord(state, file_, point.northing, point.easting, point.station);
  }

 private:
  console::TextFileWriter& file_;
};

console::OutputFileLayout roadlineLayout() {
  console::OutputFileLayout layout;
  layout.prompt = "Enter Roadline file name > ";
  layout.lineEndsAfterAnswer = 2;
  return layout;
}

void writeLabelled(ProgramState& state, console::TextFileWriter& file, const char* label, double value) {
  writeShown(state, file, label + text::threeDecimalText(value));
}

void writePosition(ProgramState& state, console::TextFileWriter& file, double northing, double easting,
                   double station) {
  writeLabelled(state, file, "80=", station);
  writeLabelled(state, file, "37=", northing);
  writeLabelled(state, file, "38=", easting);
}

}  // namespace

void writeRoadlineRecord(ProgramState& state, console::TextFileWriter& file, double northing,
                         double easting, double station) {
  TraversalState& walk = state.traversal;
  int& exportState = state.exports.roadlineState;
  if (walk.curveMode && exportState == recordWritten)
    writeLabelled(state, file, "64=", walk.curveSide * walk.meanRadius);
  writePosition(state, file, northing, easting, station);
  const int k = walk.currentElement;
  const bool lastElement = k >= baselineCapacity || state.baseline.at(k + 1) == 0;
  if (lastElement) {
    // The end of a final curve is given twice; a mid-curve record of the
    // final curve is not, and it clears the flag for the PT that follows.
    if (walk.curveMode && !walk.midCurve && exportState == recordWritten) {
      writePosition(state, file, northing, easting, station);
    } else {
      walk.midCurve = false;
    }
  }
  exportState = recordWritten;
}

void exportRoadline(ProgramState& state) {
  ExportScope scope(state);
  state.exports.roadlineState = exportStarted;
  // The points lie on the centre line and carry no elevation.
  state.parameters.horizontalOffset = 0.0;
  state.profile.inUse = false;
  state.traversal.elementStartStation = state.parameters.startStation;
  state.traversal.currentElement = 1;
  state.traversal.midCurve = false;
  state.console.clearScreen();

  const std::string name = console::askOutputFile(state.console, roadlineLayout());
  if (name.empty()) return;
  console::TextFileWriter file(name);
  writeShown(state, file, "15=" + name);
  RoadlineOutput output(file);
  {
    OutputInstalled installed(state, output);
    state.traversal.mode = 'a';
    traverseBaseline(state, state.parameters.startStation, beyondTheBaseline, 0);
  }
  file.close();
}

}  // namespace routegen
