// stakeout check and stakeout station: measured points held against the
// design.
#include <iostream>
#include <iterator>
#include <unordered_map>

#include "cogo/point_lines.hpp"
#include "cogo/problem_list.hpp"
#include "common/files/read_file.hpp"
#include "common/files/staged_file.hpp"
#include "common/text/text_forms.hpp"
#include "stakeout/check.hpp"
#include "stakeout/commands.hpp"

namespace stakeout {
namespace {

// The name "-" reads standard input to its end, so the points can be piped in.
std::string measuredText(const std::string& name) {
  if (name != "-") return files::readWholeFile(name);
  return std::string(std::istreambuf_iterator<char>(std::cin), {});
}

// The points of the coordinate file by number, the first in file order
// where a scan-mode file holds a number twice.
std::unordered_map<std::int32_t, routegen::PointRecord> pointsByNumber(const OpenedJob& job) {
  std::unordered_map<std::int32_t, routegen::PointRecord> points;
  job.road().coordinates.forEachRecord([&](std::int64_t, const routegen::PointRecord& record) {
    // try_emplace leaves an existing entry alone, which is what keeps the first record of a
    // repeated number; plain assignment would keep the last. Empty records are passed over so that
    // none can be paired with a measured point.
    if (record.number != routegen::emptyRecordNumber) points.try_emplace(record.number, record);
  });
  return points;
}

std::optional<double> elevationOf(const routegen::PointRecord& point) {
  if (point.elevation == routegen::noElevation) return std::nullopt;
  return point.elevation;
}

// The measured file's points, every line checked as cogo import checks it.
std::vector<cogo::CsvPoint> measuredPoints(const cli::Streams& streams, const CheckRequest& request,
                                           const std::string& shownName) {
  cogo::PointLines lines = cogo::readPointLines(measuredText(request.measured),
                                                request.penzd ? cogo::FieldOrder::penzd : cogo::FieldOrder::pnezd);
  // One refused line stops the whole check, so no result ever comes from part of a file. The
  // refusals are gathered first and reported together, each with its line.
  if (!lines.refusals.empty()) {
    std::vector<cli::Failure> problems;
    for (cogo::LineRefusal& r : lines.refusals) problems.push_back({shownName, std::move(r.reason), r.line});
    cogo::sayProblems(streams, problems, static_cast<long>(problems.size()), shownName, "refused lines");
    throw cli::Failure{shownName, "not checked"};
  }
  if (lines.points.empty()) throw cli::Failure{shownName, "holds no points"};
  // The points are a member of a local object, which a plain return would copy; the move hands
  // them over instead.
  return std::move(lines.points);
}

std::string stationLines(const CheckedPoint& p) {
  if (p.position.place != Place::onBaseline) {
    return std::string("Off the baseline: ") + fixed(p.position.distance) +
           (p.position.place == Place::beforeStart ? " before its start\n" : " past its end\n");
  }
  std::string text = "Station: " + fixed(p.position.station) + " (" + text::stationText(p.position.station) + ")\n";
  // Only a negative offset is left, so a point exactly on the baseline reads as right.
  text += "Offset: " + fixed(p.position.offset) + (p.position.offset < 0 ? " left\n" : " right\n");
  text += "Design elevation: " + (p.design ? fixed(*p.design) : std::string("none")) + "\n";
  if (p.measured) text += "Elevation: " + fixed(*p.measured) + "\n";
  if (p.cutFill) text += "Cut/fill: " + cutFillText(*p.cutFill) + "\n";
  return text;
}

}  // namespace

int runCheck(const cli::Arguments& arguments, const cli::Streams& streams) {
  const CheckRequest request = checkRequestOf(arguments);
  // The report's name is checked before the job is opened, so a bad one is refused before any
  // point is worked out.
  if (request.report) checkCsvOutput(*request.report, "-o");
  const std::string shownName = request.measured == "-" ? "standard input" : request.measured;
  OpenedJob job(request.job, JobUse::read);
  sayWarnings(streams, job, request.vertical);
  const std::vector<cogo::CsvPoint> measured = measuredPoints(streams, request, shownName);
  const auto staked = pointsByNumber(job);
  std::vector<CheckedPoint> checked;
  checked.reserve(measured.size());
  for (const cogo::CsvPoint& m : measured) {
    const routegen::PlanePoint at{m.point.northing, m.point.easting};
    try {
      checked.push_back(checkPoint(job, request.vertical, at, elevationOf(m.point)));
    } catch (const cli::Failure& failure) {
      // Thrown again under the measured file's name, with the point's number and line, so that the
      // user can find the point that caused it among many.
      throw cli::Failure{shownName, "point " + text::wholeText(m.point.number) + ": " + failure.reason, m.line};
    }
    CheckedPoint& c = checked.back();
    // checkPoint leaves number at 0 and miss empty; both are filled in here. A measured point
    // whose number the coordinate file does not hold gets no miss but is still checked against the
    // design.
    c.number = m.point.number;
    if (const auto found = staked.find(m.point.number); found != staked.end()) {
      c.miss = missOf(job, m.point, found->second);
    }
  }
  const Table table = checkTable(checked);
  // Reached only when every point has been checked, so a failure in the loop writes no report.
  // With a report the table goes to the file, and the output gets just the count and the summary.
  if (request.report) {
    files::writeWholeFile(*request.report, csvText(table));
    streams.out << *request.report << ": " << checked.size() << " points\n";
  } else {
    streams.out << alignedText(table) << '\n';
  }
  streams.out << checkSummary(checked, request.tolerance);
  return cli::exitDone;
}

int runStation(const cli::Arguments& arguments, const cli::Streams& streams) {
  const StationRequest request = stationRequestOf(arguments);
  OpenedJob job(request.job, JobUse::read);
  sayWarnings(streams, job, request.vertical);
  // A single typed point has no number to look up, so there is no miss here; without an elevation,
  // the measured and cut/fill lines are left out too.
  const CheckedPoint checked = checkPoint(job, request.vertical, {request.northing, request.easting}, request.elevation);
  streams.out << stationLines(checked);
  return cli::exitDone;
}

}  // namespace stakeout
