// The table of landxml's subcommands and their help.
#include "landxml/tool.hpp"

#include <array>

#include "landxml/commands.hpp"

namespace landxml {
namespace {

// Empty, but still needed: each row of the subcommand table names an option array.
constexpr std::array<cli::Option, 0> listOptions{};

// The flag says whether a value follows the option, so --force stands alone while --job takes the
// next argument. The array size is written by hand: an extra entry fails to compile, but too large
// a size silently adds blank options.
constexpr std::array<cli::Option, 6> importOptions{{
    {"--dir", true},
    {"--job", true},
    {"--alignment", true},
    {"--profile", true},
    {"--first-point", true},
    {"--force", false},
}};

// Nothing here marks --lines and --station as required; only the usage text shows it, by leaving
// them outside the brackets.
constexpr std::array<cli::Option, 6> exportOptions{{
    {"--lines", true},
    {"--station", true},
    {"--pvi", true},
    {"--points", false},
    {"--unit", true},
    {"-o", true},
}};

// Adjacent literals join into one string, so every line has to carry its own \n.
constexpr const char* listHelp =
    "Lists every alignment of the file: its name, start station, length, the\n"
    "number of its lines, arcs and spirals, and the names of its design\n"
    "profiles (ProfAlign); and the file's linear unit. Says what the import will\n"
    "do with each: its baselines, how its spirals become arcs, the elements it\n"
    "skips and the vertical curves it changes, or why it refuses.\n";

// The limits quoted here (1 mm, 30 m, 200 entries, 8 characters) are plain text with no link to
// the code that applies them, so a change there has to be repeated here by hand.
constexpr const char* importHelp =
    "Makes a ROUTEGEN job from one alignment and its design profile: DIR/NAME.cr5\n"
    "(the baseline points), DIR/NAME.SEQ (the baseline) and, when the alignment has\n"
    "a design profile, DIR/NAME.PVI. Spirals become chains of arcs within 1 mm at\n"
    "offsets up to 30 m; station equations and roads of more than 200 entries\n"
    "become consecutive baselines. Prints the answers to ROUTEGEN's start-up\n"
    "questions, one line per baseline (\"baseline K: sequence lines F-L, start\n"
    "station S, stations A to B\"), and the table of baseline points. Nothing is\n"
    "written unless every check passes.\n"
    "\n"
    "  --dir DIR          the folder the job is written to (it must exist)\n"
    "  --job NAME         the job name (default: the alignment's letters and digits,\n"
    "                     upper case, at most 8)\n"
    "  --alignment NAME   the alignment, when the file has several\n"
    "  --profile NAME     the design profile, when the alignment has several\n"
    "  --first-point N    the number of the first baseline point (default 1)\n"
    "  --force            replace job files that already exist\n";

// The unit names are spelled as the user must type them, and meter is what applies when --unit is
// left out.
constexpr const char* exportHelp =
    "Writes the job as LandXML 1.2, with the choices ROUTEGEN's start-up takes: one\n"
    "Alignment named after the job, a Line per tangent and a Curve per arc as\n"
    "ROUTEGEN's baseline code computes them, and a ProfAlign of the PVI file's\n"
    "entries. A baseline ROUTEGEN would stop at stops the export with its message.\n"
    "\n"
    "  --lines FIRST-LAST  the sequence lines of the baseline\n"
    "  --station S         the station of the first baseline point: a number, or a\n"
    "                      station such as 12+34.56\n"
    "  --pvi FILE.PVI      the profile\n"
    "  --points            every point of the coordinate file as a CgPoint too\n"
    "  --unit UNIT         the linear unit the job is in: meter (default), millimeter,\n"
    "                      centimeter, kilometer, foot, USSurveyFoot, inch, mile\n"
    "  -o FILE.xml         write to the file instead of standard output\n";

// Each row gives name, usage, summary, help, options and the function to run. An option appears in
// three places, its array, the usage and the help, which must be changed together. The rows refer
// to the arrays and texts above, so those have to be declared first.
constexpr std::array<cli::Subcommand, 3> subcommands{{
    {"list", "FILE.xml", "lists the alignments and profiles of a LandXML file", listHelp, listOptions, runList},
    {"import", "FILE.xml --dir DIR [--job NAME] [--alignment NAME] [--profile NAME] [--first-point N] [--force]",
     "makes a ROUTEGEN job from a LandXML alignment", importHelp, importOptions, runImport},
    {"export", "JOB.cr5 --lines FIRST-LAST --station S [--pvi FILE.PVI] [--points] [--unit UNIT] [-o FILE.xml]",
     "writes a ROUTEGEN job as LandXML", exportHelp, exportOptions, runExport},
}};

constexpr cli::Tool table{"landxml", "road designs in and out of LandXML 1.2", subcommands};

}  // namespace

// The table is a namespace-scope constant, so the reference stays valid for the whole run.
const cli::Tool& tool() { return table; }

}  // namespace landxml
