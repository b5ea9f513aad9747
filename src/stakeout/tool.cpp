// The table of stakeout's subcommands and their help.
#include "stakeout/tool.hpp"

#include <array>

#include "stakeout/commands.hpp"
#include "stakeout/request.hpp"

namespace stakeout {
namespace {

// Adjacent literals are joined with nothing between them, so a piece that goes on in the next ends
// in a blank. The text starts at the arguments: the names of the program and the subcommand are
// not in it.
constexpr std::string_view stakeUsage =
    "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--from S] [--to S] [--every D] [--offset H[:V]]... "
    "[--key-stations] [--first-point N] [--allow-gap] [--sheet FILE.csv] [--dry-run]";

// Each line carries its own line end, because the joined pieces would otherwise run together. The
// defaults and limits quoted here are text and set nothing, so a change to them in the options or
// in runStake has to be repeated here.
constexpr std::string_view stakeHelp =
    "Stakes several offsets in one pass: for each offset the points ROUTEGEN's A command makes from the\n"
    "first station to the last at the interval, with the same positions, elevations and descriptions,\n"
    "merged in station order and stored in the coordinate file as new points, all of them or none.\n"
    "The stake-out sheet goes to standard output.\n"
    "\n"
    "  JOB.cr5            the coordinate file; the sequence file JOB.SEQ stands beside it\n"
    "  --lines FIRST-LAST the lines of the sequence file that make the baseline (or one line N)\n"
    "  --station S        the start station: a number, or a station such as 12+34.56\n"
    "  --pvi FILE.PVI     the profile (and FILE.SUP beside it); without it the points have no elevation\n"
    "  --from S, --to S   the first and last station (default: the whole baseline)\n"
    "  --every D          the station interval; 0 (the default): the element ends only\n"
    "  --offset H[:V]     a horizontal offset (negative to the left; 3.65+1.5 is 5.15) and a vertical\n"
    "                     offset as ROUTEGEN takes it (-2%, -2%(3.65)-0.15, S, N, 0.15; default 0);\n"
    "                     give it once for each offset, in the order the points are to be numbered\n"
    "  --key-stations     also a point at every element end (POB, PC, PT, PCC, PRC, angle point, POE),\n"
    "                     and at the BVC, PVI, EVC and high or low point of every vertical curve\n"
    "  --first-point N    the first point number (default: the next after the file's last point);\n"
    "                     numbers that hold a point are passed over\n"
    "  --allow-gap        take a first point 50 or more beyond the end of a direct-mode file (the gap\n"
    "                     is filled with empty records), which ROUTEGEN asks about\n"
    "  --sheet FILE.csv   the stake-out sheet as CSV as well\n"
    "  --dry-run          prints the sheet and writes nothing\n";

// V is an option of its own here, while stake takes it after the colon of each --offset.
constexpr std::string_view checkUsage =
    "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--vertical V] MEASURED.csv [--order pnezd|penzd] "
    "[--tolerance T] [-o REPORT.csv]";

// The last line sends the user to stake's help for --lines, --station and --pvi, so those three
// have to keep the same meaning in all the subcommands.
constexpr std::string_view checkHelp =
    "Holds measured points against the design: for each point its station and offset on the baseline\n"
    "(the nearest point of it), the design elevation there with the vertical offset V at that offset,\n"
    "and the cut or fill (C: ground above design, F: below). Where the point's number is a point of the\n"
    "coordinate file (the point that was staked), also the miss: dN, dE, dZ, the horizontal miss, and\n"
    "the miss along the road and across it (right positive). A summary follows the table.\n"
    "\n"
    "  MEASURED.csv       points as cogo import reads them (- for standard input)\n"
    "  --vertical V       the vertical offset of the design, as for stake (default 0: on grade)\n"
    "  --order ORDER      pnezd (the default) or penzd, the order of the fields\n"
    "  --tolerance T      the points that miss by more than T are listed in the summary (default 0.02)\n"
    "  -o REPORT.csv      the table as CSV in REPORT.csv instead of on standard output\n"
    "  (--lines, --station and --pvi name the job as for stake)\n";

// Z may be left out of --at; the answer then has no cut or fill, which needs a ground elevation to
// hold against the design.
constexpr std::string_view stationUsage =
    "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--vertical V] --at N,E[,Z]";

// The default of --vertical is told in checkHelp too, so the two texts have to change together.
constexpr std::string_view stationHelp =
    "Answers for one point as check does for each: its station and offset, the design elevation there,\n"
    "and with an elevation the cut or fill.\n"
    "\n"
    "  --at N,E[,Z]       the point's northing and easting, and its elevation\n"
    "  --vertical V       the vertical offset of the design, as for stake (default 0: on grade)\n"
    "  (--lines, --station and --pvi name the job as for stake)\n";

// The values go by position: name, usage, summary, help, options and the function to run. Usage
// and help are passed as the same type, so the compiler would not notice the two swapped. A fourth
// entry does not compile until the 3 is raised.
constexpr std::array<cli::Subcommand, 3> subcommands{{
    {"stake", stakeUsage, "stakes several offsets along the baseline in one pass", stakeHelp, stakeOptions, runStake},
    {"check", checkUsage, "holds measured points against the design", checkHelp, checkOptions, runCheck},
    {"station", stationUsage, "the station, offset and design elevation of one point", stationHelp, stationOptions,
     runStation},
}};
// Has to stand after subcommands, which it is built from.
constexpr cli::Tool table{"stakeout", "stakes a road's offsets and checks what was staked", subcommands};

}  // namespace

// The table has static storage, so the reference stays good for the whole run and a caller needs
// no copy.
const cli::Tool& tool() { return table; }

}  // namespace stakeout
