/*
 * Refuses a CSV output name that does not end in .csv, and says a job's warnings for a vertical
 * offset that begins with S.
 */
#include <cctype>

#include "common/cli/output_name.hpp"
#include "stakeout/commands.hpp"

namespace stakeout {
namespace {

bool endsInCsv(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  // std::tolower is undefined for a negative char, hence the cast first; "SHEET.CSV" passes.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".csv";
}

}  // namespace

void checkCsvOutput(const std::string& name, const std::string& option) {
  if (!endsInCsv(name)) throw cli::UsageError{option + " takes a name ending in .csv, not \"" + name + "\""};
  cli::checkOutputName(name);
}

// Each warning's lines are joined with blanks into one message.
void sayWarnings(const cli::Streams& streams, const OpenedJob& job, const std::string& vertical) {
  if (vertical.empty() || vertical[0] != 'S') return;
  for (const auto& lines : job.warnings()) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    cli::say(streams, {job.superelevationName(), "warning: " + text});
  }
}

}  // namespace stakeout
