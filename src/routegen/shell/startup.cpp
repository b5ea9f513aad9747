// Start-up: the input files of the job in their fixed order, then the run
// parameters. There is no way back to an earlier question.
#include "routegen/shell/startup.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/files/file_names.hpp"
#include "common/text/number_checks.hpp"
#include "routegen/job/job.hpp"
#include "routegen/shell/job_screens.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/point_number_dialogues.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

using console::Console;

// A file-name question: its line, an empty line, and the answer below them
// with the cursor left after it.
std::function<std::string()> fileNameQuestion(Console& screen, const char* question) {
  return [&screen, question] {
    screen.showLine(question);
    screen.showLine("");
    return screen.askLine("", false);
  };
}

// "Enter COGO file name >". Returns false when the answer was empty.
bool askCoordinateFile(ProgramState& state, AcceptedName& accepted) {
  Console& screen = state.console;
  const std::string answer = console::askUntilAccepted(
      screen, fileNameQuestion(screen, "Enter COGO file name >"),
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty()) return std::nullopt;
        const auto check = files::checkFileName(typed);
        if (!check.ok) return files::badFileName;
        accepted = withExtension(typed, check.dotPosition, ".cr5");
        return console::refusalOf(openCoordinateFile(state.road.coordinates, accepted.name));
      });
  return !answer.empty();
}

// A line number as typed: its numeric value rounded to the nearest whole
// number, ties to even. Kept as a double so that any value compares safely.
double lineNumber(const std::string& answer) { return std::nearbyint(text::numericValue(answer)); }

// A line number outside 1..count is refused; one beyond the last line with
// the line count.
std::optional<std::string> lineRefusal(double line, int count) {
  if (line >= 1 && line <= count) return std::nullopt;
  return line > count ? sequenceLinesText(count) : std::string();
}

// "Input first line of sequence file. >", asked until 1 <= first <= count.
double askFirstLine(Console& screen, int count, std::string& typed) {
  typed = console::askUntilAccepted(
      screen,
      [&] {
        screen.showLine("Input first line of sequence file. >");
        screen.showLine("");
        return screen.askLine();
      },
      [&](const std::string& answer) { return lineRefusal(lineNumber(answer), count); },
      console::QuestionLayout{false, true, false});
  return lineNumber(typed);
}

// "Input last line of sequence file. >"; an empty answer repeats the first
// line's. The line count is shown right after a refused answer.
double askLastLine(Console& screen, int count, const std::string& firstTyped) {
  const std::string typed = console::askUntilAccepted(
      screen,
      [&] {
        screen.showLine("");
        screen.showLine("Input last line of sequence file. >");
        screen.showLine("");
        const std::string answer = screen.askLine("", false);
        return answer.empty() ? firstTyped : answer;
      },
      [&](const std::string& answer) -> std::optional<std::string> {
        const auto refusal = lineRefusal(lineNumber(answer), count);
        if (refusal && !refusal->empty()) {
          screen.showLine("");
          screen.soundBell();
          screen.showLine(*refusal);
        }
        if (refusal) return std::string();
        return std::nullopt;
      },
      console::QuestionLayout{false, true, false});
  return lineNumber(typed);
}

// The sequence file beside the coordinate file, its line range and the baseline.
void loadSequence(ProgramState& state, const AcceptedName& coordinateName) {
  const SequenceFile file = readSequenceBeside(coordinateName);
  const int count = file.lineCount();

  Console& screen = state.console;
  std::string message;
  for (;;) {
    screen.clearScreen();
    console::showMessageLine(screen, message);
    std::string firstTyped;
    const double first = askFirstLine(screen, count, firstTyped);
    const double last = askLastLine(screen, count, firstTyped);
    if (last < first) {
      message = "Last line cannot be less than first.";
      continue;
    }
    // Lines that hold no point number (a blank line, a title alone) give no
    // baseline to stake along: the lines are asked again.
    state.road.baseline = loadChosenLines(file, static_cast<int>(first), static_cast<int>(last));
    if (holdsPointNumbers(state.road.baseline)) break;
    message = noPointNumbersText(static_cast<int>(first), static_cast<int>(last));
  }
  state.place = {};
}

// "Enter PVI file name >": loads and validates the profile, or switches
// elevations off on an empty answer. Returns the accepted name.
AcceptedName askProfile(ProgramState& state) {
  Console& screen = state.console;
  PviFile file;
  const std::string answer = console::askUntilAccepted(
      screen, fileNameQuestion(screen, "Enter PVI file name >"),
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty()) return std::nullopt;
        return console::refusalOf(checkPviAnswer(typed, file));
      },
      console::QuestionLayout{true, false, false});
  if (answer.empty()) {
    state.road.profile.inUse = false;
    state.road.profile.row[1].station = endMarker;
    return {};
  }
  loadProfile(file, state.road.profile);
  return file.accepted;
}

// The superelevation file beside the PVI file, when there is one, and its
// warnings.
void loadSuperelevationFile(ProgramState& state, const AcceptedName& pviName) {
  const SuperelevationFile file = loadSuperelevation(pviName, state.road.superelevation);
  Console& screen = state.console;
  if (file.found && !file.accepted) {
    screen.soundBell();
    screen.showLine("");
    screen.showLine("WARNING!, " + file.name + " is not an acceptable file.");
    screen.showLine("No superelevations will be computed.");
    console::touchAnyKey(screen);
  }
  for (const auto& warning : file.warnings) console::showWarning(screen, {warning.reason, warning.consequence});
}

}  // namespace

bool startUp(ProgramState& state) {
  state.console.clearScreen();
  AcceptedName coordinateName;
  if (!askCoordinateFile(state, coordinateName)) return false;
  // The number after the last one; a file that already ends at the largest
  // point number leaves no number after it, and the allocation refuses it.
  const std::int32_t last = state.road.coordinates.lastPointNumber();
  state.parameters.nextPointNumber = last < INT32_MAX ? last + 1 : last;
  loadSequence(state, coordinateName);
  const AcceptedName pviName = askProfile(state);
  if (state.road.profile.inUse) loadSuperelevationFile(state, pviName);
  askNextPointNumber(state.console, state.road.coordinates, state.parameters.nextPointNumber);
  askStartStation(state);
  askHorizontalOffset(state);
  if (state.road.profile.inUse) askVerticalOffset(state);
  return true;
}

}  // namespace routegen
