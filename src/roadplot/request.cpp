/*
 * Turns the parsed command line into a PlotRequest, without opening any file. requestOf works
 * through the options in a fixed order, handing most to a small helper, and the first bad one ends
 * the run of checks with a cli::UsageError. When several options are wrong, only the earliest
 * check reports.
 */
#include "roadplot/request.hpp"

#include <cctype>
#include <cmath>

#include "common/text/linear_units.hpp"

namespace roadplot {
namespace {

constexpr std::int64_t mostLine = 2147483647;
constexpr std::array<std::string_view, 3> pointChoices{"staked", "all", "none"};

std::string required(const cli::Arguments& arguments, std::string_view option, std::string_view what) {
  auto value = arguments.value(option);
  if (!value) throw cli::UsageError{"missing " + std::string(option) + " " + std::string(what)};
  return *value;
}

// The result of required is dropped: the call is there so that a missing --station is an error
// instead of a plot starting at the 0.0 given below.
double startStationOf(const cli::Arguments& arguments) {
  required(arguments, "--station", "S");
  return arguments.station("--station", 0.0);
}

PointChoice pointChoiceOf(const cli::Arguments& arguments) {
  const std::string choice = arguments.choice("--points", "staked", pointChoices);
  // Whatever is neither "all" nor "none" becomes staked, so a word added to pointChoices needs its
  // own case here too.
  return choice == "all" ? PointChoice::all : choice == "none" ? PointChoice::none : PointChoice::staked;
}

bool hasSvgExtension(const std::string& name) {
  // Without this test the subtraction below would wrap around for names shorter than four
  // characters.
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  // std::tolower is undefined for negative values, hence the cast; "PLAN.SVG" passes as well as
  // "plan.svg".
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".svg";
}

double exaggerationOf(const cli::Arguments& arguments) {
  const double x = arguments.number("--exaggeration", 10.0);
  // Written as a negation so that NaN is refused too, which x <= 0 would let through.
  if (!(x > 0)) throw cli::UsageError{"--exaggeration takes a number above 0, not \"" + *arguments.value("--exaggeration") + "\""};
  return x;
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> lineRange(std::string_view text) {
  const auto range = cli::parseWholeNumberRange(text, 1, mostLine);
  // "7-7" is a range of one line, while "9-3" gives nullopt, which requestOf turns into the usage
  // error.
  if (!range || range->second < range->first) return std::nullopt;
  return range;
}

PlotRequest requestOf(const cli::Arguments& arguments) {
  arguments.expectNames(1, "JOB.cr5");
  PlotRequest request;
  request.job = arguments.names()[0];
  const std::string lines = required(arguments, "--lines", "FIRST-LAST");
  const auto range = lineRange(lines);
  if (!range) {
    throw cli::UsageError{"--lines takes FIRST-LAST, sequence lines from 1 with FIRST not above LAST, not \"" + lines +
                          "\""};
  }
  request.firstLine = range->first;
  request.lastLine = range->second;
  request.startStation = startStationOf(arguments);
  request.pvi = arguments.value("--pvi");
  request.points = pointChoiceOf(arguments);
  request.exaggeration = exaggerationOf(arguments);
  // Left empty when the option is absent, so that an unknown unit stays distinct from meter.
  if (arguments.has("--unit")) request.unit = arguments.choice("--unit", "meter", text::linearUnitNames);
  request.output = arguments.value("-o");
  if (request.output && request.output->empty()) throw cli::UsageError{"-o needs a file name"};
  if (request.output && *request.output != "-" && !hasSvgExtension(*request.output)) {
    // So that a slip of the keyboard never puts a drawing over the job's own files.
    throw cli::UsageError{"-o takes a name ending in .svg, not \"" + *request.output + "\""};
  }
  if (request.pvi && request.pvi->empty()) throw cli::UsageError{"--pvi needs a file name"};
  return request;
}

}  // namespace roadplot
