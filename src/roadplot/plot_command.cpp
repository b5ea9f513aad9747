#include "roadplot/plot_tool.hpp"

#include <sys/stat.h>

#include <array>

#include "common/files/staged_file.hpp"
#include "roadplot/job_drawing.hpp"
#include "roadplot/sheet.hpp"

namespace roadplot {
namespace {

constexpr std::string_view usage =
    "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--points staked|all|none] [--exaggeration X] "
    "[--unit UNIT] [-o FILE.svg]";

constexpr std::string_view help =
    "Draws the job as one SVG sheet: the plan of the baseline (tangents, curves with their radius, length\n"
    "and central angle, baseline points and radius points, station ticks, the points of the coordinate\n"
    "file, a coordinate grid, a north arrow and a scale bar), with a PVI file the profile below it (grades,\n"
    "PVIs, BVCs and EVCs, curve lengths and K values, high and low points), and a title block. A label\n"
    "that finds no free place is left out.\n"
    "\n"
    "  JOB.cr5            the coordinate file; the sequence file JOB.SEQ stands beside it\n"
    "  --lines FIRST-LAST the lines of the sequence file that make the baseline (or one line N)\n"
    "  --station S        the start station: a number, or a station such as 12+34.56\n"
    "  --pvi FILE.PVI     the profile; without it the sheet has the plan only\n"
    "  --points WHICH     staked: the points whose descriptions are a station and offset (the default);\n"
    "                     all: every point of the file; none\n"
    "  --exaggeration X   of the profile's elevations against its stations (default 10)\n"
    "  --unit UNIT        the coordinates' unit: meter, millimeter, centimeter, kilometer, foot,\n"
    "                     USSurveyFoot, inch or mile; written on the sheet, and the scales 1:N follow it\n"
    "  -o FILE.svg        the drawing's file (a name ending in .svg), written whole or not at all;\n"
    "                     without it, or with -o -, the drawing goes to standard output\n";

bool isFolder(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// An output name that cannot take the drawing is refused before the job is read.
void checkOutput(const std::string& name) {
  const std::string folder = files::folderOf(name);
  if (!isFolder(folder)) throw cli::Failure{name, "the folder " + folder + " does not exist"};
  if (isFolder(name) || name.back() == '/') throw cli::Failure{name, "is a folder, not a file"};
}

std::string summaryOf(const Drawing& drawing) {
  std::size_t curves = 0;
  for (const PlanElement& e : drawing.elements) curves += e.curve ? 1 : 0;
  std::string text = std::to_string(drawing.elements.size()) + " elements (" + std::to_string(curves) +
                     " curves), " + std::to_string(drawing.ticks.size()) + " station ticks every " +
                     svg::number(drawing.tickInterval) + ", " + std::to_string(drawing.points.size()) + " points";
  if (!drawing.profile.empty()) text += ", profile of " + std::to_string(drawing.profile.size()) + " PVIs";
  return text;
}

int runPlot(const cli::Arguments& arguments, const cli::Streams& streams) {
  const PlotRequest request = requestOf(arguments);
  const bool toStandardOutput = !request.output || *request.output == "-";
  if (!toStandardOutput) checkOutput(*request.output);
  const Drawing drawing = jobDrawing(request);
  const std::string svg = drawingSvg(drawing);
  if (toStandardOutput) {
    streams.out << svg;
  } else {
    files::writeWholeFile(*request.output, svg);
    streams.out << *request.output << ": " << summaryOf(drawing) << '\n';
  }
  return cli::exitDone;
}

constexpr std::array<cli::Subcommand, 1> commands{{
    {"", usage, "draws the job's plan and profile", help, plotOptions, runPlot},
}};
constexpr cli::Tool tool{"roadplot", "draws the job's plan and profile as one SVG sheet", commands};

}  // namespace

const cli::Tool& plotTool() { return tool; }

}  // namespace roadplot
