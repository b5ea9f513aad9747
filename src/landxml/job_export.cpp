/*
 * Builds the output document from an existing ROUTEGEN job. exportDocument opens the job, turns
 * its baseline elements into lines and arcs, and adds the profile and the points if they are asked
 * for. The coordinate file has to stay open throughout, because elevations are read from it point
 * by point; OpenJob closes it on return or exception. Date and time are left for the caller to
 * fill in.
 */
#include "landxml/job_export.hpp"

#include <cstdlib>

#include "common/cli/tool.hpp"
#include "routegen/alignment/element.hpp"

namespace landxml {
namespace {

// Closes the job's coordinate file on every way out.
struct OpenJob {
  // If openJob throws, this object was never completed and its destructor does not run.
  explicit OpenJob(const routegen::JobChoices& choices) : job(routegen::openJob(choices)) {}
  ~OpenJob() { job.road.coordinates.close(); }
  // A copy would call close a second time from its own destructor, so copying is barred.
  OpenJob(const OpenJob&) = delete;
  OpenJob& operator=(const OpenJob&) = delete;
  routegen::Job job;
};

std::optional<double> elevationOf(const routegen::PointRecord& record) {
  // An exact comparison is right here, since noElevation is a stored marker and not a computed
  // value.
  if (record.elevation == routegen::noElevation) return std::nullopt;
  return record.elevation;
}

// A baseline point with the elevation the coordinate file gives it.
DesignPoint baselinePoint(routegen::CoordinateFile& file, std::int32_t entry, routegen::PlanePoint position) {
  // The position comes from the baseline element; only the elevation is taken from the record.
  return {position.northing, position.easting, elevationOf(file.readPoint(entry))};
}

OutputElement outputElement(routegen::CoordinateFile& file, const routegen::BaselineElement& element) {
  OutputElement output;
  output.arc = element.isCurve();
  output.start = baselinePoint(file, element.startEntry, element.start);
  output.end = baselinePoint(file, element.endEntry, element.end);
  output.length = element.length;
  // Center, direction and radius are set for arcs alone, so arc must be tested before they are
  // used.
  if (output.arc) {
    output.center = baselinePoint(file, element.radiusEntry, element.radiusPoint);
    // Side 1 is clockwise; any other value counts as counter-clockwise.
    output.clockwise = element.curve.side == 1;
    output.radius = element.meanRadius();
  }
  return output;
}

std::vector<OutputPoint> everyPoint(const routegen::CoordinateFile& file) {
  std::vector<OutputPoint> points;
  file.forEachRecord([&points](std::int64_t, const routegen::PointRecord& record) {
    // Places in the file that hold no point carry this number and are left out.
    if (record.number == routegen::emptyRecordNumber) return;
    points.push_back({record.number, record.description, {record.northing, record.easting, elevationOf(record)}});
  });
  return points;
}

void addProfile(const routegen::Job& job, const std::string& pviFile, OutputDocument& document) {
  if (pviFile.empty()) return;
  document.profileName = baseNameOf(pviFile);
  const routegen::ProfileTable& profile = job.road.profile;
  // Rows are numbered from 1, and the last one is count itself.
  for (int j = 1; j <= profile.count; ++j) {
    const routegen::ProfileRow& row = profile.rowAt(j);
    document.profile.push_back({row.station, row.elevation, row.curveLength});
  }
}

}  // namespace

// Strips the folder, then the last extension: "jobs/A1.cr5" gives "A1" and "a.b.cr5" gives "a.b".
// The folder goes first so that a dot in it is not taken for an extension. A name like ".cr5"
// stays whole.
std::string baseNameOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

OutputDocument exportDocument(const ExportChoices& choices) {
  OpenJob open(choices.job);
  routegen::CoordinateFile& file = open.job.road.coordinates;
  const double start = choices.job.startStation;
  std::vector<routegen::BaselineElement> elements = routegen::baselineElements(file, open.job.road.baseline, start);
  // Must come before back() is called on the list below.
  if (elements.empty()) {
    throw cli::Failure{choices.job.coordinateFile, "sequence lines " + std::to_string(choices.job.firstLine) + " to " +
                                                       std::to_string(choices.job.lastLine) +
                                                       " give no baseline element (fewer than two points)"};
  }
  OutputDocument document;
  document.unit = choices.unit;
  document.name = baseNameOf(choices.job.coordinateFile);
  document.staStart = start;
  // Both are stations along the baseline: a start of 1000 and an end of 1250.5 give a length of
  // 250.5.
  document.length = elements.back().endStation - start;
  for (const routegen::BaselineElement& element : elements) document.elements.push_back(outputElement(file, element));
  addProfile(open.job, choices.job.pviFile, document);
  if (choices.points) document.points = everyPoint(file);
  return document;
}

}  // namespace landxml
