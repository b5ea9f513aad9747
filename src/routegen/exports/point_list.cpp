// The TDS point list export: a walk over the key stations of the road. Each
// point the traversal makes on the way is stored as a new point on the
// baseline and gets its line in the list file.
#include "routegen/exports/point_list.hpp"

#include <algorithm>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/alignment/traversal.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/exports/export_scope.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {

namespace {

// A last station far beyond any baseline: the walk runs to its end.
constexpr double endOfTheBaseline = 9999999999.0;

class PointListOutput : public PointOutput {
 public:
  explicit PointListOutput(console::TextFileWriter& file) : records_(file) {}
  void takePoint(ProgramState& state, StationPoint& point) override {
    const PointSlot slot = allocatePointNumber(state.console, state.coordinates, state.parameters.nextPointNumber);
    point.description = "Baseline Point";
    writePointListRecord(state, records_, point);
    storeAllocatedPoint(state, slot, point);
  }
  PointListRecords& records() { return records_; }

 private:
  PointListRecords records_;
};

console::OutputFileLayout pointListLayout() {
  console::OutputFileLayout layout;
  layout.prompt = "Enter point list file name >";
  layout.extension = ".pl5";
  layout.promptOnOwnLine = true;
  layout.moveToNextLine = false;
  layout.lineEndsAfterAnswer = 2;
  return layout;
}

std::string gradeText(double grade) { return text::compactText(grade * 100); }

std::string curveLine(const ProgramState& state, const PointListRecords& records, std::int32_t number,
                      const Elevation& profile) {
  const TraversalState& walk = state.traversal;
  std::string line = "CR," + text::wholeText(records.previousPoint) + "," + text::wholeText(number) + ",";
  if (walk.curveMode) {
    // During a curve the current element index stands on its PT.
    const bool longWay = state.baseline.at(walk.currentElement) < 0;
    line += text::compactText(walk.meanRadius) + (longWay ? ",L," : ",S,") + (walk.curveSide == 1 ? "R" : "L");
  } else {
    line += "-1,S,R";
  }
  if (profile.onVerticalCurve) {
    line += "," + gradeText(records.previousGrade) + "," + gradeText(profile.grade);
  } else {
    line += ",0,0";
  }
  return line + ",0";
}

// The walk's own state: the key station reached and the points it makes.
struct KeyStationWalk {
  ProgramState& state;
  PointListOutput& output;
  double keyStation;

  // The points at the baseline points after `from` up to `to`.
  void traverse(double from, double to) {
    state.traversal.mode = 'a';
    traverseBaseline(state, from, to, 0);
  }
  // One point at the station.
  void oddPoint(double station) {
    state.traversal.mode = 'o';
    traverseBaseline(state, station, station, 0);
  }
  bool baselineGoesOn() const { return state.baseline.at(state.traversal.currentElement + 1) != 0; }

  // The stretch up to and over the vertical curve of the entry at the profile
  // cursor, which lies ahead of the key station.
  void walkToCurve() {
    int& i = state.exports.profileCursor;
    const ProfileRow& entry = state.profile.rowAt(i);
    if (entry.bvc() > keyStation) {
      if (i > 2 && state.profile.rowAt(i - 2).station == state.profile.rowAt(i - 1).station) {
        // A vertical drop just behind: its station gets a second point, with
        // the elevation after the drop, listed without a curve record.
        output.records().curveRecords = false;
        oddPoint(keyStation);
        output.records().curveRecords = true;
      }
      traverse(keyStation, entry.bvc());
      keyStation = entry.bvc();
      oddPoint(keyStation);
    }
    if (entry.curveLength != 0) {
      traverse(keyStation, entry.evc());
      keyStation = entry.evc();
      oddPoint(keyStation);
    }
    ++i;
  }

  void run() {
    int& i = state.exports.profileCursor;
    const int n = state.profile.inUse ? state.profile.usableCount() : 0;
    const bool elevations = state.parameters.verticalOffsetText != noElevations;
    while (baselineGoesOn()) {
      while (i <= n && state.profile.rowAt(i).evc() <= keyStation) ++i;
      if (i <= n && elevations) {
        walkToCurve();
      } else {
        // No profile entry ahead, or no elevations: the rest of the road in
        // one walk, which ends on the closing entry of the baseline list.
        traverse(keyStation, endOfTheBaseline);
        return;
      }
    }
  }
};

}  // namespace

void writePointListRecord(ProgramState& state, PointListRecords& records, const StationPoint& point) {
  const std::int32_t number = state.parameters.nextPointNumber;
  const ProfileTable& profile = state.profile;
  const double station = point.station;
  if (records.curveRecords && (state.traversal.curveMode || point.profile.onVerticalCurve)) {
    // The first point of the road is reached along nothing.
    if (station != state.parameters.startStation)
      records.file.writeLine(curveLine(state, records, number, point.profile));
  } else {
    // A road that begins at a BVC gives its first point no line.
    const bool atFirstBvc = records.file.length() == 0 && profile.inUse &&
                            station == profile.rowAt(state.exports.profileCursor).bvc();
    if (!atFirstBvc) records.file.writeLine("PT," + text::wholeText(number));
  }
  records.previousGrade = point.profile.grade;
  records.previousPoint = number;
}

void exportPointList(ProgramState& state) {
  ExportScope scope(state);
  state.exports.pointListMode = true;
  scope.placeOnBaseline();
  const double start = state.parameters.startStation;
  state.traversal.elementStartStation = start;
  state.traversal.currentElement = 1;
  state.exports.profileCursor = 1;
  state.console.clearScreen();

  const std::string name = console::askOutputFile(state.console, pointListLayout());
  if (name.empty()) return;
  console::TextFileWriter file(name);
  PointListOutput output(file);
  {
    OutputInstalled installed(state, output);
    KeyStationWalk{state, output, start}.run();
  }
  file.close();
}

}  // namespace routegen
