// stakeout stake: the points of several offsets at once, numbered and stored
// as ROUTEGEN stores them, with the stake-out sheet.
#include <algorithm>

#include "common/files/read_file.hpp"
#include "common/files/staged_file.hpp"
#include "common/text/text_forms.hpp"
#include "stakeout/commands.hpp"
#include "stakeout/point_numbers.hpp"
#include "stakeout/stake_points.hpp"
#include "stakeout/table.hpp"

namespace stakeout {
namespace {

// One row for each point, in the order given. The offset is looked up by offsetIndex, so the
// request must be the one the points were made from; a point without an elevation gets an empty
// cell.
Table sheetOf(const std::vector<StakedPoint>& points, const StakeRequest& request) {
  Table table;
  table.header = {"Point", "Station", "Offset", "Kind", "Northing", "Easting", "Elevation", "Description"};
  table.rightAligned = {true, true, true, false, true, true, true, false};
  table.rows.reserve(points.size());
  for (const StakedPoint& p : points) {
    table.rows.push_back({text::wholeText(p.number), fixed(p.station),
                          fixed(request.offsets[p.offsetIndex].horizontal), p.kind, fixed(p.northing),
                          fixed(p.easting), p.elevation ? fixed(*p.elevation) : "",
                          p.description});
  }
  return table;
}

// Needs at least one point, as front() of an empty vector is undefined; runStake refuses an empty
// result before it gets here. The two numbers are the lowest and highest only: three points
// numbered 101, 103 and 104, with 102 passed over, read "points 101 to 104".
std::string summaryOf(const std::string& file, const std::vector<StakedPoint>& points, bool dryRun) {
  std::int32_t low = points.front().number, high = low;
  for (const StakedPoint& p : points) {
    low = std::min(low, p.number);
    high = std::max(high, p.number);
  }
  const std::string count = text::wholeText(static_cast<std::int64_t>(points.size()));
  const std::string numbers = ", points " + text::wholeText(low) + " to " + text::wholeText(high);
  if (dryRun) return file + ": " + count + " points would be stored" + numbers + "; nothing written (--dry-run)\n";
  return file + ": " + count + " points stored" + numbers + "\n";
}

// A capital S is enough to test for, since verticalOffsetOf has put the text in upper case.
bool takesSuperelevation(const StakeRequest& request) {
  return std::any_of(request.offsets.begin(), request.offsets.end(),
                     [](const OffsetRequest& o) { return !o.vertical.empty() && o.vertical[0] == 'S'; });
}

}  // namespace

int runStake(const cli::Arguments& arguments, const cli::Streams& streams) {
  const StakeRequest request = stakeRequestOf(arguments);
  if (request.sheet) checkCsvOutput(*request.sheet, "--sheet");
  OpenedJob job(request.job, request.dryRun ? JobUse::read : JobUse::write);
  // Said once for the whole run, however many offsets take the superelevation.
  if (takesSuperelevation(request)) sayWarnings(streams, job, "S");
  std::vector<StakedPoint> points = stakePoints(job, request);
  const std::string name = job.coordinateName();
  if (points.empty()) throw cli::Failure{name, "no station of the baseline lies in the range asked for"};
  // Must come before sheetOf, which prints the numbers set here.
  numberPoints(job.road().coordinates, baselineNumbers(job.road().baseline), {request.firstPoint, request.allowGap},
               points);
  const Table sheet = sheetOf(points, request);
  // Everything is checked: the new file and the sheet are written whole
  // beside their names, then put in place.
  std::optional<files::StagedFile> staged;
  // A dry run leaves staged empty, and the commit to the coordinate file further down is skipped
  // with it.
  if (!request.dryRun) {
    const std::string bytes = withPoints(files::readWholeFile(name), job.road().coordinates, points);
    staged.emplace(name);
    staged->keepPermissionsOf(name);
    staged->write(bytes);
  }
  std::optional<files::StagedFile> sheetFile;
  if (request.sheet) {
    sheetFile.emplace(*request.sheet);
    sheetFile->write(csvText(sheet));
  }
  // The sheet on standard output too, before the points go in: a sheet that
  // cannot be shown stores nothing.
  streams.out << alignedText(sheet) << '\n';
  cli::requireWritten(streams.out);
  if (staged) {
    // The points and the name are held apart from the job by now; nothing after this may read the
    // coordinate file through it.
    job.closeFile();
    staged->commit(files::Existing::replace);
  }
  // Comes after the coordinate file's commit, so a throw there leaves the sheet uncommitted.
  if (sheetFile) sheetFile->commit(files::Existing::replace);
  streams.out << summaryOf(name, points, request.dryRun);
  return cli::exitDone;
}

}  // namespace stakeout
