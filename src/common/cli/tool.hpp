// A command-line tool of the project: a table of subcommands, their help, and
// the one place where a refusal, a failure or wrong usage becomes a message on
// standard error and an exit status.
//
//   exit 0  done
//   exit 1  refused or failed: "tool: FILE: reason" or "tool: FILE:LINE: reason"
//   exit 2  wrong usage: "tool: message" and the subcommand's usage
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/cli/arguments.hpp"

namespace console { struct Stop; }

namespace cli {

inline constexpr int exitDone = 0;
inline constexpr int exitFailed = 1;
inline constexpr int exitUsage = 2;

// A refusal or failure on one file (line 0: the file as a whole).
struct Failure {
  std::string file;
  std::string reason;
  long line = 0;
};

// A fatal stop of the core (a bad baseline, a profile that fails its checks)
// as a failure on the file it concerns: its non-empty lines, trimmed, joined
// by blanks.
Failure failureFromStop(std::string file, const console::Stop& stop);

// Where a subcommand writes: results to out, messages to err.
struct Streams {
  std::ostream& out;
  std::ostream& err;
  std::string_view tool;  // the tool's name, for messages
};

// "tool: FILE: reason", or "tool: FILE:LINE: reason" for a line of a file.
std::string failureText(std::string_view tool, const Failure& failure);
// A warning or a listed problem in the same form, on err.
void say(const Streams& streams, const Failure& failure);

struct Subcommand {
  std::string_view name;
  std::string_view usage;    // the words after the name: "FILE.cr5 [--from N] [--to M]"
  std::string_view summary;  // one line for the tool's help
  std::string_view help;     // what the subcommand does and what each option means
  std::span<const Option> options;
  int (*run)(const Arguments& arguments, const Streams& streams);
};

// A tool of one command has one subcommand whose name is empty: its words
// follow the tool's name directly ("roadplot JOB.cr5 --lines 1-3").
struct Tool {
  std::string_view name;
  std::string_view summary;
  std::span<const Subcommand> subcommands;
};

// Flushes the results; a stream that could not take them all is a Failure on
// "standard output". The runner does it after every subcommand; a subcommand
// that must know before it writes a file calls it first.
void requireWritten(std::ostream& out);

// Runs the subcommand the words name. "--help", "-h" or "help" alone give
// the tool's help, "help SUB" or "SUB --help" the subcommand's, "--version"
// alone the version line (status 0).
// A UsageError gives status 2, a Failure, a files::FileError or a
// console::Stop status 1, and so do results that standard output could not
// take.
int runTool(const Tool& tool, const std::vector<std::string>& words, const Streams& streams);

// A tool's main: runs the tool on the words of argv after the program name,
// with std::cout and std::cerr in binary mode, so that a CSV, LandXML or SVG
// on standard output holds the same bytes as the file of it would (on
// Windows too).
int runToolMain(const Tool& tool, int argc, char** argv);

}  // namespace cli
