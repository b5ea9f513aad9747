/*
 * Decides whether the words on a program's command line already settle its run: a returned status
 * means they were answered, nothing means there were none. The argc form cuts off the program's
 * name and passes the rest to the other form, which writes only to the streams it is given.
 */
#include "common/console/command_line.hpp"

#include <iostream>

#include "common/console/terminal_mode.hpp"

namespace console {

std::string versionLine(std::string_view program) { return std::string(program) + " " + ROUTEGEN_VERSION; }

std::string usageText(std::string_view program, std::string_view whatItDoes) {
  return "Usage: " + std::string(program) + "\n" + std::string(whatItDoes) +
         "\n"
         "  --help      show this text\n"
         "  --version   show the version\n";
}

std::optional<int> answerCommandLine(std::span<char* const> words, std::string_view program,
                                     std::string_view whatItDoes, std::ostream& out, std::ostream& err) {
  if (words.empty()) return std::nullopt;
  const std::string_view first = words.front();
  // Counts only when it stands alone: "--help x" falls through and is refused as "unknown option
  // --help".
  if (words.size() == 1 && (first == "--help" || first == "-h")) {
    out << usageText(program, whatItDoes);
    return 0;
  }
  if (words.size() == 1 && first == "--version") {
    out << versionLine(program) << '\n';
    return 0;
  }
  // A session started with words it does not read would look as if they had
  // been taken.
  err << program << ": " << (first.starts_with("-") ? "unknown option " : "no arguments are taken: ") << first << '\n'
      << usageText(program, whatItDoes);
  return 2;
}

std::optional<int> answerCommandLine(int argc, char** argv, std::string_view program, std::string_view whatItDoes) {
  const std::span<char* const> words(argv, static_cast<std::size_t>(argc));
  // Tested before subspan(1), which needs at least one element, as argc may be 0. Without words
  // the streams also keep their mode.
  if (words.size() <= 1) return std::nullopt;
  // The same bytes on both systems, as the tools write theirs.
  useBinaryStandardStreams();
  return answerCommandLine(words.subspan(1), program, whatItDoes, std::cout, std::cerr);
}

}  // namespace console
