// The TDS point list export: a walk over the key stations of the road. Each
// point the walk makes on the way is stored as a new point on the
// baseline and gets its line in the list file.
#include "routegen/exports/point_list.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/files/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/exports/export_lines.hpp"
#include "routegen/exports/staking_screens.hpp"
#include "routegen/staking/point_store.hpp"
#include "routegen/staking/stake.hpp"

namespace routegen {

namespace {

// What the list writer keeps from one point to the next.
struct PointListRecords {
  explicit PointListRecords(files::TextFileWriter& listFile) : file(listFile) {}
  files::TextFileWriter& file;
  bool curveRecords = true;          // false while the extra point of a vertical drop is made
  std::int32_t previousPoint = 0;    // number of the point listed last
  double previousGrade = 0.0;        // profile grade at that point
};

std::string gradeText(double grade) { return text::compactText(grade * 100); }

std::string curveLine(const PointListRecords& records, std::int32_t number, const StationPoint& point) {
  std::string line = "CR," + text::wholeText(records.previousPoint) + "," + text::wholeText(number) + ",";
  const BaselineElement& element = *point.element;
  if (element.isCurve()) {
    const bool longWay = element.endEntry < 0;
    line += text::compactText(element.meanRadius()) + (longWay ? ",L," : ",S,") + (element.curve.side == 1 ? "R" : "L");
  } else {
    line += "-1,S,R";
  }
  if (point.profile.onVerticalCurve) {
    line += "," + gradeText(records.previousGrade) + "," + gradeText(point.profile.grade);
  } else {
    line += ",0,0";
  }
  return line + ",0";
}

// Every point a new point on the baseline, with its line in the list.
class PointListOutput : public PointOutput {
 public:
  PointListOutput(Session& session, files::TextFileWriter& file, const int& cursor)
      : session_(session),
        records_(file),
        cursor_(cursor),
        report_(session.console),
        store_(report_, session.road.coordinates, session.parameters.nextPointNumber) {}
  void takePoint(StationPoint& point) override {
    const PointSlot slot = allocatePointNumber(session_.pointNumbers, session_.road.coordinates,
                                               session_.parameters.nextPointNumber, session_.road.baseline.entries());
    point.description = text::FixedText("Baseline Point");
    writeListLine(point);
    store_.store(slot, point);
  }
  // The walk asks only for stations on the baseline.
  void stationOutOfRange(double) override {}
  PointListRecords& records() { return records_; }

 private:
  // The list line of the point about to be stored under the next point
  // number (already allocated).
  void writeListLine(const StationPoint& point);

  Session& session_;
  PointListRecords records_;
  const int& cursor_;
  ScreenReport report_;
  PointStore store_;
};

void PointListOutput::writeListLine(const StationPoint& point) {
  const std::int32_t number = session_.parameters.nextPointNumber;
  const ProfileTable& profile = session_.road.profile;
  const double station = point.station;
  if (records_.curveRecords && (point.element->isCurve() || point.profile.onVerticalCurve)) {
    // The first point of the road is reached along nothing.
    if (station != session_.parameters.startStation) records_.file.writeLine(curveLine(records_, number, point));
  } else {
    // A road that begins at a BVC gives its first point no line.
    const bool atFirstBvc =
        records_.file.length() == 0 && profile.inUse && station == profile.rowAt(cursor_).bvc();
    if (!atFirstBvc) records_.file.writeLine("PT," + text::wholeText(number));
  }
  records_.previousGrade = point.profile.grade;
  records_.previousPoint = number;
}

// The walk's own state: the alignment computed once for the export, the
// offsets (on the baseline), the key station reached, the profile entry it
// works on (the cursor), the place the last walk reached and the points it
// makes.
struct KeyStationWalk {
  Session& session;
  const Alignment& alignment;
  StakingOffsets offsets;
  PointListOutput& output;
  double keyStation;
  int& cursor;
  StakingPlace place{};

  // The points at the baseline points after `from` up to `to`.
  void traverse(double from, double to) { walk({{TraversalMode::allStations, from, to, 0}, offsets}); }
  // One point at the station. It searches the profile from the entry before
  // the one at the cursor, so that the second point at a vertical drop gets
  // the elevation after the drop.
  void oddPoint(double station) {
    walk({{TraversalMode::oddStation, station, station, 0}, offsets, false, std::max(cursor, 1) - 1});
  }
  void walk(const StakingRequest& request) { place = stakeAlong(alignment, session.road, request, place, output); }
  // Whether the baseline goes on after the place the last walk reached (a
  // fault ahead is still to be met).
  bool baselineGoesOn() const { return place.element < alignment.elements.size() || alignment.fault.has_value(); }

  // The stretch up to and over the vertical curve of the entry at the profile
  // cursor, which lies ahead of the key station.
  void walkToCurve() {
    const ProfileTable& profile = session.road.profile;
    int& i = cursor;
    const ProfileRow& entry = profile.rowAt(i);
    if (entry.bvc() > keyStation) {
      if (i > 2 && profile.rowAt(i - 2).station == profile.rowAt(i - 1).station) {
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
    const ProfileTable& profile = session.road.profile;
    int& i = cursor;
    const int n = profile.inUse ? profile.usableCount() : 0;
    const bool elevations = offsets.vertical.has_value();
    while (baselineGoesOn()) {
      while (i <= n && profile.rowAt(i).evc() <= keyStation) ++i;
      if (i <= n && elevations) {
        walkToCurve();
      } else {
        // No profile entry ahead, or no elevations: the rest of the road in
        // one walk, which ends on the closing entry of the baseline list.
        traverse(keyStation, pastTheBaseline);
        return;
      }
    }
  }
};

}  // namespace

void exportPointList(Session& session) {
  const double start = session.parameters.startStation;
  session.console.clearScreen();

  const std::string name = console::askOutputFile(
      session.console, {.prompt = "Enter point list file name >", .extension = ".pl5", .promptOnOwnLine = true,
                        .moveToNextLine = false, .lineEndsAfterAnswer = 2});
  if (name.empty()) return;
  files::TextFileWriter file(name);
  int cursor = 1;
  PointListOutput output(session, file, cursor);
  const Alignment alignment = alignmentOf(session.road.coordinates, session.road.baseline, start);
  KeyStationWalk{session, alignment, session.parameters.offsets.onBaseline(), output, start, cursor}.run();
  file.close();
}

}  // namespace routegen
