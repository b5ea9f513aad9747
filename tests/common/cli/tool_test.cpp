/*
 * Drives the command-line layer in one process: a made-up tool with two small subcommands is run
 * on word lists, and its status, standard output and standard error are compared with exact texts.
 * cli::runTool picks the subcommand, hands it the parsed Arguments and turns what it throws into a
 * message and a status: 2 for wrong usage, 1 for a refusal or failure. Further tests call
 * Arguments and the number parsers directly. A second tool, whose one command has an empty name,
 * shows how the words are read when there is no subcommand to choose.
 */
#include "common/cli/tool.hpp"

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/stop.hpp"
#include "common/files/staged_file.hpp"

namespace {

// The flag after each name says whether the option takes a value. No command reads --to: it is
// there for the case of an option whose value is left out.
constexpr std::array<cli::Option, 3> showOptions{{{"--from", true}, {"--to", true}, {"--all", false}}};

// The count of names is checked first, so names()[0] is there when the line is written. Both
// checks come before any output, which keeps standard output empty on wrong usage.
int runShow(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE");
  auto from = arguments.wholeNumber("--from", 1, 1, 2147483647);
  streams.out << arguments.names()[0] << ' ' << from << (arguments.has("--all") ? " all" : "") << '\n';
  return cli::exitDone;
}

int runRefuse(const cli::Arguments& arguments, const cli::Streams&) {
  const std::string& name = arguments.names().at(0);
  if (name == "stop") throw console::Stop{1, true, true, {"", "  ERROR!  ", "", "Bad radius."}};
  if (name == "file") throw files::FileError{"out.xml", "Permission denied"};
  throw cli::Failure{name, "not a number", 12};
}

constexpr std::array<cli::Subcommand, 2> subcommands{{
    {"show", "FILE [--from N] [--all]", "shows a file", "Shows FILE from point N.\n", showOptions, runShow},
    {"refuse", "WHAT", "always refuses", "Refuses.\n", {}, runRefuse},
}};
constexpr cli::Tool tool{"demo", "a demonstration", subcommands};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// String streams stand in for the two outputs, so each call starts with empty ones and its texts
// can be compared whole.
Outcome run(std::vector<std::string> words) {
  std::ostringstream out, err;
  int status = cli::runTool(tool, words, cli::Streams{out, err, tool.name});
  return {status, out.str(), err.str()};
}

TEST(Tool, RunsTheNamedSubcommandWithItsOptions) {
  Outcome r = run({"show", "ROAD.cr5", "--from=20", "--all"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ROAD.cr5 20 all\n");
  // The value may follow as a word of its own as well as after "=". After "--" a word with a
  // leading minus is a name, not an option.
  EXPECT_EQ(run({"show", "--from", "7", "--", "-odd"}).out, "-odd 7\n");
}

// The second line of the message depends on how far the words got: before a subcommand is known it
// points to demo --help, afterwards it is that subcommand's own usage.
TEST(Tool, WrongUsageIsStatusTwoWithTheUsage) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{}, "demo: no subcommand given\nUsage: demo SUBCOMMAND ...   (demo --help)\n"},
      {{"frobnicate"}, "demo: no subcommand frobnicate\nUsage: demo SUBCOMMAND ...   (demo --help)\n"},
      {{"show"}, "demo: missing FILE\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "b"}, "demo: unexpected b\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--to"}, "demo: option --to needs a value\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--size"}, "demo: unknown option --size\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--all=1"}, "demo: option --all takes no value\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--all", "--all"}, "demo: option --all given twice\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--from", "0"},
       "demo: --from takes a whole number from 1 to 2147483647, not \"0\"\nUsage: demo show FILE [--from N] [--all]\n"},
      {{"show", "a", "--from", "1.5"},
       "demo: --from takes a whole number from 1 to 2147483647, not \"1.5\"\nUsage: demo show FILE [--from N] [--all]\n"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.words);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, c.err);
    // Scripts read standard output as results, so a usage message must not appear there.
    EXPECT_EQ(r.out, "");
  }
}

TEST(Tool, HelpIsOnStandardOutputWithStatusZero) {
  for (auto words : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
    Outcome r = run(words);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  demo show FILE [--from N] [--all]\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  refuse    always refuses\n"), std::string::npos) << r.out;
  }
  EXPECT_EQ(run({"show", "--help"}).out, "Usage: demo show FILE [--from N] [--all]\n\nShows FILE from point N.\n");
  // A request for help wins over the other words: with the name x given, the file is not shown.
  EXPECT_EQ(run({"help", "show"}).out, run({"show", "x", "--help"}).out);
}

TEST(Tool, RefusalsAndFailuresAreStatusOneNamingTheFile) {
  Outcome line = run({"refuse", "points.csv"});
  EXPECT_EQ(line.status, 1);
  EXPECT_EQ(line.err, "demo: points.csv:12: not a number\n");
  EXPECT_EQ(run({"refuse", "file"}).err, "demo: out.xml: Permission denied\n");
  // The Stop holds four screen lines. For one message line the empty ones are dropped, the blanks
  // around "ERROR!" trimmed and the rest joined by a space.
  EXPECT_EQ(run({"refuse", "stop"}).err, "demo: ERROR! Bad radius.\n");
}

// A standard output on a full disk: it takes nothing.
struct FullDisk : std::streambuf {
  // The buffer has no room of its own, so the first character written comes here; the end-of-file
  // answer makes the stream go bad.
  int overflow(int) override { return traits_type::eof(); }
};

// The subcommand itself returns exitDone. The status 1 comes from runTool, which has to look at
// the stream after the command has run.
TEST(Tool, ResultsThatStandardOutputCannotTakeAreAFailure) {
  FullDisk full;
  std::ostream out(&full);
  std::ostringstream err;
  const int status = cli::runTool(tool, {"show", "ROAD.cr5"}, cli::Streams{out, err, tool.name});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "demo: standard output: cannot be written\n");
}

TEST(Arguments, ARepeatingOptionKeepsEveryValueInOrderAndValuesMayBeginWithAMinus) {
  // The third field lets --offset be given more than once; without it a second one is wrong usage,
  // as with --all above.
  constexpr std::array<cli::Option, 2> options{{{"--offset", true, true}, {"--from", true}}};
  const cli::Arguments arguments({"--offset", "-3.65:-2%", "JOB", "--offset=0", "--from", "-20", "--offset", "5"},
                                 options);
  EXPECT_EQ(arguments.values("--offset"), (std::vector<std::string>{"-3.65:-2%", "0", "5"}));
  // Asked for a single value, a repeated option gives its first one.
  EXPECT_EQ(arguments.value("--offset"), "-3.65:-2%");
  EXPECT_EQ(arguments.value("--from"), "-20");
  EXPECT_EQ(arguments.names(), std::vector<std::string>{"JOB"});
  EXPECT_TRUE(arguments.values("--none").empty());
}

TEST(NumberTexts, AcceptOnlyWholeFiniteNumbers) {
  EXPECT_EQ(cli::parseWholeNumber("+7", 0, 10), 7);
  EXPECT_EQ(cli::parseWholeNumber("-3", -5, 5), -3);
  EXPECT_FALSE(cli::parseWholeNumber("11", 0, 10));
  EXPECT_FALSE(cli::parseWholeNumber("7 ", 0, 10));
  EXPECT_FALSE(cli::parseWholeNumber("", 0, 10));
  using Range = std::pair<std::int64_t, std::int64_t>;
  EXPECT_EQ(cli::parseWholeNumberRange("1-3", 1, 10), Range(1, 3));
  EXPECT_EQ(cli::parseWholeNumberRange("4", 1, 10), Range(4, 4));
  // A range that runs backwards is returned as typed, so a caller that needs first <= last must
  // check that itself. Each end is still held to the limits: "0-3" and "1-11" are refused for 1 to
  // 10.
  EXPECT_EQ(cli::parseWholeNumberRange("5-2", 1, 10), Range(5, 2));
  for (const char* bad : {"-5", "5-", "1-2-3", "0-3", "1-11", ""}) EXPECT_FALSE(cli::parseWholeNumberRange(bad, 1, 10)) << bad;
  EXPECT_EQ(cli::parseNumber("1e3"), 1000.0);
  EXPECT_EQ(cli::parseNumber("-0.25"), -0.25);
  // "1e999" is well formed but too large for a double, so it is refused rather than read as
  // infinity.
  for (const char* bad : {"inf", "nan", "1e999", "12a", "", "0x10"}) EXPECT_FALSE(cli::parseNumber(bad)) << bad;
}

TEST(StationOptions, TakeANumberOrAStationText) {
  constexpr std::array<cli::Option, 1> options{{{"--station", true}}};
  // The part before the sign in the middle counts hundreds: 12+34.56 is 12 * 100 + 34.56 =
  // 1234.56. Below zero that sign is a minus too, so -0-50.00 is -50.
  const std::pair<const char*, double> good[] = {{"1000", 1000}, {"10+00", 1000}, {"12+34.56", 1234.56},
                                                 {"-0-50.00", -50}, {"-50", -50}, {"1e3", 1000}};
  for (const auto& [typed, station] : good) {
    EXPECT_EQ(cli::Arguments({"--station", typed}, options).station("--station", 0), station) << typed;
  }
  EXPECT_EQ(cli::Arguments({}, options).station("--station", 7), 7);
  // "10+0" and "1+2" fail because a station text needs two digits before any decimal point after
  // the plus.
  for (const char* bad : {"1000,5", "10+0", "1+2", "abc", ""}) {
    try {
      cli::Arguments({"--station", bad}, options).station("--station", 0);
      ADD_FAILURE() << bad;
    } catch (const cli::UsageError& error) {
      EXPECT_EQ(error.message, std::string("--station takes a number or a station such as 12+34.56, not \"") + bad + "\"");
    }
  }
}

}  // namespace

namespace {

// The empty name marks the command as the whole tool. It shares runShow and its options with demo,
// so differences in the results come from how the words are read.
constexpr std::array<cli::Subcommand, 1> onlyCommand{{
    {"", "FILE [--from N] [--all]", "shows a file", "Shows FILE from point N.\n", showOptions, runShow},
}};
constexpr cli::Tool singleTool{"plot", "a tool of one command", onlyCommand};

Outcome runSingle(std::vector<std::string> words) {
  std::ostringstream out, err;
  int status = cli::runTool(singleTool, words, cli::Streams{out, err, singleTool.name});
  return {status, out.str(), err.str()};
}

TEST(Tool, VersionAloneGivesTheVersionLine) {
  // The version comes from the build's macro, so a new version needs no change here.
  const std::string line = std::string(" ") + ROUTEGEN_VERSION + "\n";
  EXPECT_EQ(run({"--version"}).out, "demo" + line);
  EXPECT_EQ(run({"--version"}).status, cli::exitDone);
  EXPECT_EQ(runSingle({"--version"}).out, "plot" + line);
  EXPECT_EQ(runSingle({"ROAD.cr5", "--version"}).status, cli::exitUsage);  // an unknown option of the command
}

TEST(Tool, AToolOfOneCommandTakesItsWordsDirectly) {
  EXPECT_EQ(runSingle({"ROAD.cr5", "--from", "3"}).out, "ROAD.cr5 3\n");
  // No subcommand is looked up, so "show" is simply the FILE, and --from takes its default of 1.
  EXPECT_EQ(runSingle({"show"}).out, "show 1\n");
  const std::string help = "Usage: plot FILE [--from N] [--all]\n\nShows FILE from point N.\n";
  // "help" as the only word is still a request for help, not a file of that name.
  for (auto words : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}, {"x", "--help"}}) {
    Outcome r = runSingle(words);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, help);
  }
  Outcome missing = runSingle({});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "plot: missing FILE\nUsage: plot FILE [--from N] [--all]\n");
}

}  // namespace
