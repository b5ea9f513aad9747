/*
 * Builds a Drawing from a plot request by running the routegen code and converting its results.
 * jobDrawing opens the job read-only, takes the elements, ticks and points from it while the
 * coordinate file is open, then adds the title, profile and unit. Errors of the routegen types
 * caught here are rethrown as cli::Failure with the name of the file concerned.
 */
#include "roadplot/job_drawing.hpp"

#include <cmath>
#include <set>

#include "common/cli/run_moment.hpp"
#include "common/cli/tool.hpp"
#include "common/math/same_everywhere.hpp"
#include "common/text/text_forms.hpp"
#include "roadplot/layout.hpp"
#include "roadplot/station_form.hpp"
#include "routegen/alignment/element.hpp"
#include "routegen/job/job.hpp"
#include "routegen/shell/job_screens.hpp"
#include "routegen/shell/alignment_screens.hpp"

namespace roadplot {
namespace {

// Closes the job's coordinate file on every way out.
struct OpenJob {
  routegen::Job job;
  explicit OpenJob(routegen::Job opened) : job(std::move(opened)) {}
  ~OpenJob() { job.road.coordinates.close(); }
  // Copying is barred because each copy would close the same coordinate file again.
  OpenJob(const OpenJob&) = delete;
  OpenJob& operator=(const OpenJob&) = delete;
};

Ground groundOf(routegen::PlanePoint p) { return {p.northing, p.easting}; }

// Entries may carry a minus sign; the drawing and the comparisons with records use the bare point
// number.
std::int32_t numberOf(std::int32_t entry) { return entry < 0 ? -entry : entry; }

PlanElement planElementOf(const routegen::BaselineElement& e) {
  PlanElement p;
  p.curve = e.isCurve();
  p.startNumber = numberOf(e.startEntry);
  p.endNumber = numberOf(e.endEntry);
  p.start = groundOf(e.start);
  p.end = groundOf(e.end);
  p.startStation = e.startStation;
  p.endStation = e.endStation;
  // A tangent leaves here with the curve fields at their defaults.
  if (!p.curve) return p;
  p.centreNumber = numberOf(e.radiusEntry);
  p.centre = groundOf(e.radiusPoint);
  p.radius = e.meanRadius();
  p.side = e.curve.side;
  // Arc length over radius keeps angles above pi, which an angle taken from the two end points
  // would lose: 400 along a radius of 100 is 4 radians. A zero radius gives 0 rather than a
  // division by zero.
  p.centralAngle = p.radius > 0 ? e.curve.arcLength / p.radius : 0.0;
  return p;
}

// The tick at a station, on the element that holds it (the earlier one at a
// junction, as the traversal takes it), where ROUTEGEN would stake it.
StationTick tickAt(const std::vector<routegen::BaselineElement>& elements, double station) {
  // Starts from the last element, so a station that rounding puts just past the road's end still
  // finds one. The list must not be empty.
  const routegen::BaselineElement* on = &elements.back();
  for (const routegen::BaselineElement& e : elements) {
    if (station <= e.endStation) {
      on = &e;
      break;
    }
  }
  const double along = station - on->startStation;
  // Two points at the same station, at offsets 0 and 1, give the tick's direction by their
  // difference, for tangents and curves alike. It is scaled to unit length, and if the points
  // coincide it falls back to due east.
  const routegen::PlanePoint p = routegen::pointAt(*on, along, 0.0), q = routegen::pointAt(*on, along, 1.0);
  const double n = q.northing - p.northing, e = q.easting - p.easting, length = math::lengthOf(n, e);
  return {station, groundOf(p), length > 0 ? Ground{n / length, e / length} : Ground{0, 1}};
}

void addBaseline(Drawing& drawing, routegen::Job& job, const PlotRequest& request) {
  const std::vector<routegen::BaselineElement> elements =
      routegen::baselineElements(job.road.coordinates, job.road.baseline, request.startStation);
  // The calls to front() and back() below, and tickAt, rely on at least one element.
  if (elements.empty()) {
    throw cli::Failure{request.job, "sequence lines " + std::to_string(request.firstLine) + "-" +
                                        std::to_string(request.lastLine) + " give no tangent or curve to draw"};
  }
  for (const routegen::BaselineElement& e : elements) drawing.elements.push_back(planElementOf(e));
  const double first = elements.front().startStation, last = elements.back().endStation;
  drawing.tickInterval = tickInterval(last - first);
  for (double s : tickStations(first, last, drawing.tickInterval)) drawing.ticks.push_back(tickAt(elements, s));
}

std::set<std::int32_t> baselineNumbers(const routegen::BaselineList& list) {
  std::set<std::int32_t> numbers;
  // The list counts from 1 and ends at the first 0 entry.
  for (int i = 1; list.at(i) != 0; ++i) numbers.insert(numberOf(list.at(i)));
  return numbers;
}

void addPoints(Drawing& drawing, const routegen::Job& job, PointChoice choice) {
  if (choice == PointChoice::none) return;
  const std::set<std::int32_t> baseline = baselineNumbers(job.road.baseline);
  job.road.coordinates.forEachRecord([&](std::int64_t, const routegen::PointRecord& record) {
    // Baseline points are left out here because baselinePoints supplies them with their roles;
    // drawing them again would double them.
    if (record.number == routegen::emptyRecordNumber || baseline.count(numberOf(record.number)) != 0) return;
    const std::optional<double> station = stakedStation(record.description);
    if (choice == PointChoice::staked && !station) return;
    drawing.points.push_back({record.number, {record.northing, record.easting}, record.elevation, station});
  });
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
std::string baseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// The profile as ROUTEGEN's start-up reads and checks it; the title names
// the file it accepted.
void addProfile(Drawing& drawing, const std::string& answer) {
  routegen::PviFile file;
  // An empty string means the answer was accepted and file can be loaded; otherwise the text is
  // the reason for refusal.
  const std::string refusal = routegen::checkPviAnswer(answer, file);
  if (!refusal.empty()) throw cli::Failure{answer, refusal};
  routegen::ProfileTable table;
  try {
    routegen::loadProfile(file, table);
  } catch (const routegen::ProfileError& error) {
    throw cli::Failure{answer, routegen::profileErrorLine(error)};
  }
  // Rows count from 1 up to and including usableCount().
  for (int j = 1; j <= table.usableCount(); ++j) {
    const routegen::ProfileRow& row = table.rowAt(j);
    drawing.profile.push_back({row.station, row.elevation, row.curveLength});
  }
  drawing.title.profile = baseName(file.accepted.name);
}

JobTitle titleOf(const PlotRequest& request) {
  JobTitle title;
  title.job = baseName(request.job);
  title.lines = std::to_string(request.firstLine) + "-" + std::to_string(request.lastLine);
  title.startStation = request.startStation;
  title.date = cli::runMoment().date;
  return title;
}

}  // namespace

Drawing jobDrawing(const PlotRequest& request) {
  routegen::JobChoices choices;
  choices.coordinateFile = request.job;
  choices.access = routegen::FileAccess::readOnly;
  choices.firstLine = static_cast<int>(request.firstLine);
  choices.lastLine = static_cast<int>(request.lastLine);
  choices.startStation = request.startStation;
  Drawing drawing;
  try {
    // Lives only inside the try block, so the coordinate file is closed before the title and
    // profile are made, and also when a step throws.
    OpenJob opened(routegen::openJob(choices));
    addBaseline(drawing, opened.job, request);
    addPoints(drawing, opened.job, request.points);
  } catch (const routegen::JobError& error) {
    throw cli::Failure{request.job, routegen::jobErrorText(error)};
  } catch (const routegen::AlignmentError& error) {
    throw cli::Failure{request.job, routegen::alignmentReason(error)};
  }
  // Has to come before addProfile, which writes the profile's name into the title; the other way
  // round this assignment would erase it.
  drawing.title = titleOf(request);
  if (request.pvi) addProfile(drawing, *request.pvi);
  drawing.exaggeration = request.exaggeration;
  // With no unit requested the pointer stays null, and millimetresPerUnit() then counts a
  // coordinate unit as a metre.
  if (request.unit) drawing.unit = text::linearUnitNamed(*request.unit);
  return drawing;
}

}  // namespace roadplot
