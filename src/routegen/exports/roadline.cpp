// The Roadline export: the centre line of the road as labelled lines for the
// total station. The walk goes along the baseline with interval 0; every
// point it makes becomes a record here instead of a stored point.
#include "routegen/exports/roadline.hpp"

#include <string>

#include "common/console/dialogue.hpp"
#include "common/files/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/staking/stake.hpp"
#include "routegen/staking/station_point.hpp"
#include "routegen/exports/export_lines.hpp"

namespace routegen {

namespace {

class RoadlineOutput : public PointOutput {
 public:
  RoadlineOutput(console::Console& screen, files::TextFileWriter& file) : screen_(screen), file_(file) {}
  void takePoint(StationPoint& point) override;
  // The Roadline walks all stations: there is no odd station to refuse.
  void stationOutOfRange(double) override {}

 private:
  void writeLabelled(const char* label, double value) {
    writeShown(screen_, file_, label + text::threeDecimalText(value));
  }
  void writePosition(const StationPoint& point) {
    writeLabelled("80=", point.station);
    writeLabelled("37=", point.northing);
    writeLabelled("38=", point.easting);
  }

  console::Console& screen_;
  files::TextFileWriter& file_;
  bool recordWritten_ = false;
  bool midCurveSeen_ = false;  // a mid-curve point was written and not yet followed by the last element's end
};

void RoadlineOutput::takePoint(StationPoint& point) {
  const BaselineElement& element = *point.element;
  if (point.midCurve) midCurveSeen_ = true;
  if (element.isCurve() && recordWritten_) writeLabelled("64=", element.curve.side * element.meanRadius());
  writePosition(point);
  if (element.lastElement) {
    // The end of a final curve is given twice; a mid-curve record of the
    // final curve is not, and it clears the flag for the PT that follows.
    if (element.isCurve() && !midCurveSeen_ && recordWritten_) {
      writePosition(point);
    } else {
      midCurveSeen_ = false;
    }
  }
  recordWritten_ = true;
}

}  // namespace

void exportRoadline(Session& session) {
  session.console.clearScreen();

  const std::string name = console::askOutputFile(session.console, {.prompt = "Enter Roadline file name > ", .lineEndsAfterAnswer = 2});
  if (name.empty()) return;
  files::TextFileWriter file(name);
  writeShown(session.console, file, "15=" + name);
  RoadlineOutput output(session.console, file);
  const double start = session.parameters.startStation;
  // The points lie on the centre line and carry no elevation; a mid-curve
  // point on every curve that runs the short way.
  const StakingRequest request{{TraversalMode::allStations, start, pastTheBaselineForRoadline, 0},
                               {0.0, std::nullopt}, true};
  stake(session.road, start, request, StakingPlace{}, output);
  file.close();
}

}  // namespace routegen
