// The table of roadplot's one command and its help.
#include "roadplot/tool.hpp"

#include <array>

#include "roadplot/commands.hpp"
#include "roadplot/request.hpp"

namespace roadplot {
namespace {

// Adjacent literals join into one line, so each piece but the last ends in a space.
constexpr std::string_view usage =
    "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--points staked|all|none] [--exaggeration X] "
    "[--unit UNIT] [-o FILE.svg]";

// The defaults named here are set in request.cpp, staked in pointChoiceOf and 10 in
// exaggerationOf, and the accepted units come from text::linearUnitNames. A change to any of them
// has to be repeated in this text by hand.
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

// The single command has an empty name. An option has to be in plotOptions as well as in the two
// texts above and in requestOf, since nothing here ties them together.
constexpr std::array<cli::Subcommand, 1> subcommands{{
    {"", usage, "draws the job's plan and profile", help, plotOptions, runPlot},
}};
constexpr cli::Tool table{"roadplot", "draws the job's plan and profile as one SVG sheet", subcommands};

}  // namespace

// The table is a constant with static storage, so the reference stays valid for the whole run and
// callers need not copy it.
const cli::Tool& tool() { return table; }

}  // namespace roadplot
