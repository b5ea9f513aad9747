// The table of cogo's subcommands and their help.
#include "cogo/tool.hpp"

#include <array>

#include "cogo/commands.hpp"

namespace cogo {
namespace {

// The true after a name is takesValue: "--from 5" and "--from=5" both work, "--from" as the last
// word is refused. repeats stays false, so Arguments refuses either option given twice.
constexpr std::array<cli::Option, 2> listOptions{{{"--from", true}, {"--to", true}}};
// Arguments looks up the whole word before any "=", so "-o out.csv" and "-o=out.csv" match here,
// but "-oout.csv" is an unknown option.
constexpr std::array<cli::Option, 3> exportOptions{
    {{"-o", true}, {"--order", true}, {"--header", false}}};
// --replace and --scan take no value, so a word after them stays a name: "--scan a.csv b.cr5"
// still gives both file names.
constexpr std::array<cli::Option, 3> importOptions{
    {{"--order", true}, {"--replace", false}, {"--scan", false}}};

// The adjacent literals are joined into one string, so each line carries its own \n; without it
// two lines of help would run together.
constexpr std::string_view infoHelp =
    "Shows the access mode (direct or scan), the first and last point numbers of the\n"
    "header, and the number of records, points and empty records. Lists on standard\n"
    "error everything wrong with the file: a last record cut short, a header whose last\n"
    "point number lies below a stored point (or, in direct mode, beyond the last record),\n"
    "a point stored twice in a scan-mode file, a direct-mode record that holds another\n"
    "point than the one its place stands for. Exit status 1 when anything is wrong.\n";

// Nothing ties this text to listOptions: an option renamed in one must be renamed in the other by
// hand. As worded, both ends count: --from 5 --to 7 shows 5, 6 and 7.
constexpr std::string_view listHelp =
    "Shows the points in file order, one a line: number, northing, easting, elevation\n"
    "(blank for none) and description, to the millimetre, the columns aligned.\n"
    "\n"
    "  --from N   only points numbered N or more\n"
    "  --to M     only points numbered M or less\n";

// The promise of the same record bytes rests on the numbers being written in full; rounding them
// to a fixed count of decimals would break it.
constexpr std::string_view exportHelp =
    "Writes the points as CSV (PNEZD: point number, northing, easting, elevation,\n"
    "description), one a line in file order, lines ending in CR LF; empty records are\n"
    "left out, a point without elevation has an empty elevation field. Numbers are the\n"
    "shortest text that reads back to the same value, so that importing the CSV again\n"
    "gives back the same record bytes.\n"
    "\n"
    "  -o FILE.csv            write to FILE.csv (replaced whole) instead of standard output\n"
    "  --order pnezd|penzd    easting before northing with penzd (default pnezd)\n"
    "  --header               begin with a line naming the fields\n";

// The highest point number is 2^31 - 1, the largest signed 32-bit whole number. The limit on gaps,
// as worded: points 1 and 20 alone span 20 records, just ten a point, and are taken; points 1 and
// 21 span 21 records and are refused.
constexpr std::string_view importHelp =
    "Puts the points of a CSV file (PNEZD, comma-separated, or tab- or semicolon-\n"
    "separated when every line uses that) into a coordinate file. A first line whose\n"
    "first field is not a number is a header row: Northing and Easting (N, E, and\n"
    "other usual names; not X and Y) in it give their order, and one that contradicts\n"
    "--order is refused. Blank lines are passed over. Every line is checked first:\n"
    "the point number a whole number from 1 to 2147483647, northing and easting\n"
    "numbers and not both 0, the elevation a number or empty, the description at most\n"
    "16 bytes, no number twice. When any line is refused, nothing is written.\n"
    "\n"
    "A new FILE.cr5 is a direct-mode file from the lowest point number to the highest,\n"
    "with empty records for the numbers between that the CSV does not hold (refused\n"
    "when that would give more than ten records a point). An existing FILE.cr5 is\n"
    "replaced whole by a copy with the new points (nothing changes when the import\n"
    "fails): points beyond its end are added, with empty records for the gaps in\n"
    "direct mode.\n"
    "\n"
    "  --order pnezd|penzd    easting before northing with penzd (default: as the\n"
    "                         header row names them, else pnezd)\n"
    "  --replace              write over points the file already holds (else refused)\n"
    "  --scan                 make the new file in scan mode, the records in CSV order\n";

// The values in a row go by position, so their order must follow the fields of cli::Subcommand. An
// option added to a help text must also go into the option array of the same row, or Arguments
// refuses it as unknown.
constexpr std::array<cli::Subcommand, 4> subcommands{{
    {"info",
     "FILE.cr5",
     "tells what a coordinate file holds and what is wrong with it",
     infoHelp,
     {},
     runInfo},
    {"list", "FILE.cr5 [--from N] [--to M]", "shows the points as a table", listHelp, listOptions, runList},
    {"export", "FILE.cr5 [-o FILE.csv] [--order pnezd|penzd] [--header]", "writes the points as CSV",
     exportHelp, exportOptions, runExport},
    {"import", "FILE.csv FILE.cr5 [--order pnezd|penzd] [--replace] [--scan]",
     "puts the points of a CSV file into a coordinate file", importHelp, importOptions, runImport},
}};

// Being constexpr, the table is complete before any code runs, so tool() can be called at any
// time, even while other statics are being set up.
constexpr cli::Tool table{"cogo", "points in and out of a TDS coordinate file (.cr5)", subcommands};

}  // namespace

const cli::Tool& tool() { return table; }

}  // namespace cogo
