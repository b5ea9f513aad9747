// The command line of ROUTEGEN and GEOSEND, which take everything else at the
// console, and the version line every program of the project answers
// "--version" with.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace console {

// "routegen 0.1.0": the program's name and the version of the project.
std::string versionLine(std::string_view program);

// The usage of such a program: "Usage: NAME", what it does (lines ending in
// "\n"), and the options --help and --version.
std::string usageText(std::string_view program, std::string_view whatItDoes);

// The words after the program's name, answered before any console is opened:
// "--help" (or "-h") shows the usage and "--version" the version line on out,
// status 0; any other word is wrong usage, named on err with the usage after
// it, status 2. Nothing when there are no words: the dialogue begins.
std::optional<int> answerCommandLine(std::span<char* const> words, std::string_view program,
                                     std::string_view whatItDoes, std::ostream& out, std::ostream& err);

// answerCommandLine for main's arguments, on standard output and error (in
// binary mode on Windows too, so that a line ends in LF alone).
std::optional<int> answerCommandLine(int argc, char** argv, std::string_view program, std::string_view whatItDoes);

}  // namespace console
