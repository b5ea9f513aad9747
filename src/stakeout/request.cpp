/*
 * Turns the parsed command line into one request for each command, throwing a cli::UsageError at
 * the first thing wrong. Each command's function checks the count of names first, then has
 * jobRequestOf read the words that name the job, then reads its own options. Vertical offsets are
 * checked for their grammar here but kept as text, since their values depend on the job's tables.
 */
#include "stakeout/request.hpp"

#include <cmath>

#include "common/text/number_checks.hpp"
#include "common/text/offset_expression.hpp"
#include "common/text/plain_text.hpp"
#include "roadplot/request.hpp"
#include "routegen/staking/offsets.hpp"

namespace stakeout {
namespace {

constexpr std::int64_t mostPointNumber = 2147483647;

std::string required(const cli::Arguments& arguments, std::string_view option, std::string_view what) {
  auto value = arguments.value(option);
  if (!value) throw cli::UsageError{"missing " + std::string(option) + " " + std::string(what)};
  return *value;
}

// An option left out stays empty, so that the walk can put in its own limit; the 0.0 is only a
// fallback the call has to be given.
std::optional<double> optionalStation(const cli::Arguments& arguments, std::string_view option) {
  if (!arguments.has(option)) return std::nullopt;
  return arguments.station(option, 0.0);
}

// The words that name the job; its coordinate file is the first name.
JobRequest jobRequestOf(const cli::Arguments& arguments) {
  JobRequest job;
  // Counts on the caller having run expectNames, which is why every command does that first.
  job.coordinateFile = arguments.names().at(0);
  const std::string lines = required(arguments, "--lines", "FIRST-LAST");
  const auto range = roadplot::lineRange(lines);
  if (!range) {
    throw cli::UsageError{"--lines takes FIRST-LAST, sequence lines from 1 with FIRST not above LAST, not \"" + lines +
                          "\""};
  }
  job.firstLine = range->first;
  job.lastLine = range->second;
  // Called for its throw alone: without it a missing --station would pass as the fallback 0.0.
  required(arguments, "--station", "S");
  job.startStation = arguments.station("--station", 0.0);
  job.pvi = arguments.value("--pvi");
  if (job.pvi && job.pvi->empty()) throw cli::UsageError{"--pvi needs a file name"};
  return job;
}

// A vertical offset other than on grade has nothing to work on without a profile.
void requireProfileFor(const JobRequest& job, const std::string& vertical, const std::string& option) {
  // The comparison is of text, after verticalOffsetOf has removed the blanks, so " 0 " typed
  // counts as "0" and needs no profile.
  if (vertical != "0" && !job.pvi) throw cli::UsageError{option + " " + vertical + " needs the profile: --pvi FILE"};
}

double toleranceOf(const cli::Arguments& arguments) {
  const double tolerance = arguments.number("--tolerance", 0.02);
  // Written as a negated comparison so that a NaN, which compares false with everything, is
  // refused too.
  if (!(tolerance >= 0)) throw cli::UsageError{"--tolerance takes a number not below 0"};
  return tolerance;
}

}  // namespace

std::string verticalOffsetOf(const std::string& typed, const std::string& option) {
  const std::string text = text::upperCase(text::withoutBlanks(typed));
  if (text.empty()) throw cli::UsageError{option + " needs a vertical offset"};
  // Whatever begins with N, in either case, becomes the one fixed text and skips the grammar
  // below.
  if (text[0] == 'N') return routegen::noElevations;
  // The grammar alone: superelevation tables that hold both sides pass every
  // "S" form, whose sides are checked against the job's own tables later.
  routegen::VerticalOffset terms;
  routegen::SuperelevationTables both;
  both.available = true;
  both.leftCount = both.rightCount = 2;
  // A text that comes back not empty means the offset was not understood. The terms are dropped:
  // offsetsAt interprets the kept text again with the job's own tables.
  if (!routegen::interpretVerticalOffset(terms, 0.0, both, text).empty()) {
    throw cli::UsageError{option + " takes a vertical offset such as -2%, -2%(3.65)-0.15, S or 0.15, not \"" +
                          typed + "\""};
  }
  return text;
}

// Splits at the first colon: "-3.65:-2%" gives -3.65 and "-2%". Without a colon, npos makes substr
// take the whole text and the vertical offset stays "0"; with nothing after the colon,
// verticalOffsetOf refuses the empty text.
OffsetRequest offsetOf(const std::string& typed) {
  OffsetRequest offset;
  const std::size_t colon = typed.find(':');
  offset.horizontalText = typed.substr(0, colon);
  const auto value = text::evaluateOffsetExpression(offset.horizontalText);
  if (text::withoutBlanks(offset.horizontalText).empty() || !value.valid) {
    throw cli::UsageError{"--offset takes H or H:V, H an offset such as -3.65 or 3.65+1.5, not \"" + typed + "\""};
  }
  offset.horizontal = value.value;
  if (colon != std::string::npos) offset.vertical = verticalOffsetOf(typed.substr(colon + 1), "--offset " + typed + ":");
  return offset;
}

StakeRequest stakeRequestOf(const cli::Arguments& arguments) {
  arguments.expectNames(1, "JOB.cr5");
  StakeRequest request;
  request.job = jobRequestOf(arguments);
  request.from = optionalStation(arguments, "--from");
  request.to = optionalStation(arguments, "--to");
  // Equal stations pass, and ask for that single station. With only one of the two given there is
  // nothing to compare here, so the range can still turn out reversed once the start station fills
  // in for --from.
  if (request.from && request.to && *request.to < *request.from) {
    throw cli::UsageError{"--to lies before --from"};
  }
  request.every = arguments.number("--every", 0.0);
  request.everyText = arguments.value("--every").value_or("0");
  if (!(request.every >= 0)) throw cli::UsageError{"--every takes a station interval not below 0 (0: the element ends)"};
  for (const std::string& typed : arguments.values("--offset")) request.offsets.push_back(offsetOf(typed));
  // With no --offset the baseline itself is staked on grade: horizontal 0, vertical "0".
  if (request.offsets.empty()) request.offsets.push_back(offsetOf("0"));
  for (const OffsetRequest& offset : request.offsets) {
    requireProfileFor(request.job, offset.vertical, "--offset " + offset.horizontalText + ":");
  }
  request.keyStations = arguments.has("--key-stations");
  // Left empty when not given, so that numbering goes on after the file's last point.
  if (arguments.has("--first-point")) {
    request.firstPoint = arguments.wholeNumber("--first-point", 1, 1, mostPointNumber);
  }
  request.allowGap = arguments.has("--allow-gap");
  request.sheet = arguments.value("--sheet");
  if (request.sheet && request.sheet->empty()) throw cli::UsageError{"--sheet needs a file name"};
  request.dryRun = arguments.has("--dry-run");
  return request;
}

CheckRequest checkRequestOf(const cli::Arguments& arguments) {
  arguments.expectNames(2, "JOB.cr5 MEASURED.csv");
  CheckRequest request;
  request.job = jobRequestOf(arguments);
  request.measured = arguments.names()[1];
  if (const auto vertical = arguments.value("--vertical")) request.vertical = verticalOffsetOf(*vertical, "--vertical");
  requireProfileFor(request.job, request.vertical, "--vertical");
  static constexpr std::array<std::string_view, 2> orders{"pnezd", "penzd"};
  request.penzd = arguments.choice("--order", "pnezd", orders) == "penzd";
  request.tolerance = toleranceOf(arguments);
  request.report = arguments.value("-o");
  if (request.report && request.report->empty()) throw cli::UsageError{"-o needs a file name"};
  return request;
}

StationRequest stationRequestOf(const cli::Arguments& arguments) {
  arguments.expectNames(1, "JOB.cr5");
  StationRequest request;
  request.job = jobRequestOf(arguments);
  if (const auto vertical = arguments.value("--vertical")) request.vertical = verticalOffsetOf(*vertical, "--vertical");
  requireProfileFor(request.job, request.vertical, "--vertical");
  const std::string at = required(arguments, "--at", "N,E");
  std::vector<std::string> parts;
  // Splits at every comma and keeps empty parts, so "100,,5" gives three. At the last part comma
  // is npos, and substr cuts the oversized count down to the end of the text.
  for (std::size_t from = 0;;) {
    const std::size_t comma = at.find(',', from);
    parts.push_back(at.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  std::vector<double> values;
  for (const std::string& part : parts) {
    const auto value = cli::parseNumber(part);
    // Stopping at the first part that is no number leaves values shorter than parts, which the
    // size check below turns into the usage error.
    if (!value) break;
    values.push_back(*value);
  }
  if (values.size() != parts.size() || (values.size() != 2 && values.size() != 3)) {
    throw cli::UsageError{"--at takes NORTHING,EASTING or NORTHING,EASTING,ELEVATION, not \"" + at + "\""};
  }
  request.northing = values[0];
  request.easting = values[1];
  if (values.size() == 3) request.elevation = values[2];
  return request;
}

}  // namespace stakeout
