#include "common/console/command_line.hpp"

namespace console {

std::string versionLine(std::string_view program) { return std::string(program) + " " + ROUTEGEN_VERSION; }

std::optional<int> answerCommandLine(std::span<char* const> words, std::string_view program, std::string_view usage,
                                     std::ostream& out, std::ostream& err) {
  if (words.empty()) return std::nullopt;
  const std::string_view first = words.front();
  if (words.size() == 1 && (first == "--help" || first == "-h")) {
    out << usage;
    return 0;
  }
  if (words.size() == 1 && first == "--version") {
    out << versionLine(program) << '\n';
    return 0;
  }
  // A session started with words it does not read would look as if they had
  // been taken.
  err << program << ": " << (first.starts_with("-") ? "unknown option " : "no arguments are taken: ") << first << '\n'
      << usage;
  return 2;
}

}  // namespace console
