// Start-up: the input files of the job in their fixed order, then the run
// parameters. There is no way back to an earlier question.
#include "routegen/shell/startup.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/file_names.hpp"
#include "common/console/number_checks.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/job/job.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

using console::Console;

// "Enter COGO file name >". Returns false when the answer was empty.
bool askCoordinateFile(ProgramState& state, AcceptedName& accepted) {
  Console& screen = state.console;
  std::string message;
  for (;;) {
    screen.clearScreen();
    console::showMessageLine(screen, message);
    screen.showLine("Enter COGO file name >");
    screen.showLine("");
    const std::string answer = screen.askLine("", false);
    if (answer.empty()) return false;
    const auto check = console::checkFileName(answer);
    if (!check.ok) {
      message = console::badFileName;
      continue;
    }
    accepted = withExtension(answer, check.dotPosition, ".cr5");
    message = openCoordinateFile(state.road.coordinates, accepted.name);
    if (message.empty()) return true;
  }
}

// A line number as typed: its numeric value rounded to the nearest whole
// number, ties to even. Kept as a double so that any value compares safely.
double lineNumber(const std::string& answer) { return std::nearbyint(console::numericValue(answer)); }

// "Input first line of sequence file. >", asked until 1 <= first <= count.
double askFirstLine(Console& screen, int count, std::string& message, std::string& typed) {
  for (;;) {
    console::showMessageLine(screen, message);
    screen.showLine("Input first line of sequence file. >");
    screen.showLine("");
    typed = screen.askLine();
    const double first = lineNumber(typed);
    if (first > count) message = sequenceLinesText(count);
    if (first >= 1 && first <= count) return first;
  }
}

// "Input last line of sequence file. >"; an empty answer repeats the first line's.
double askLastLine(Console& screen, int count, std::string& message, const std::string& firstTyped) {
  message.clear();
  for (;;) {
    if (!message.empty()) {
      screen.showLine("");
      screen.soundBell();
      screen.showLine(message);
      message.clear();
    }
    screen.showLine("");
    screen.showLine("Input last line of sequence file. >");
    screen.showLine("");
    std::string typed = screen.askLine("", false);
    if (typed.empty()) typed = firstTyped;
    const double last = lineNumber(typed);
    if (last > count) message = sequenceLinesText(count);
    if (last >= 1 && last <= count) return last;
  }
}

// The sequence file beside the coordinate file, its line range and the baseline.
void loadSequence(ProgramState& state, const AcceptedName& coordinateName) {
  const SequenceFile file = readSequenceBeside(coordinateName);
  const int count = file.lineCount();

  Console& screen = state.console;
  std::string message;
  for (;;) {
    screen.clearScreen();
    std::string firstTyped;
    const double first = askFirstLine(screen, count, message, firstTyped);
    const double last = askLastLine(screen, count, message, firstTyped);
    if (last >= first) {
      loadBaselineList(file, static_cast<int>(first), static_cast<int>(last), state.road.baseline);
      break;
    }
    message = "Last line cannot be less than first.";
  }
  markCurveFlags(state.road.baseline);
  state.traversal.currentElement = 1;
}

// "Enter PVI file name >": loads and validates the profile, or switches
// elevations off on an empty answer. Returns the accepted name.
AcceptedName loadProfile(ProgramState& state) {
  Console& screen = state.console;
  std::string message;
  for (;;) {
    screen.clearScreen();
    console::showMessageLine(screen, message, false);
    screen.showLine("Enter PVI file name >");
    screen.showLine("");
    const std::string answer = screen.askLine("", false);
    if (answer.empty()) {
      state.road.profile.inUse = false;
      state.road.profile.row[1].station = endMarker;
      return {};
    }
    PviFile file;
    message = checkPviAnswer(answer, file);
    if (!message.empty()) continue;
    loadProfile(file, state.road.profile);
    return file.accepted;
  }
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
  const std::int32_t last = state.road.coordinates.lastPointNumber;
  state.parameters.nextPointNumber = last < INT32_MAX ? last + 1 : last;
  loadSequence(state, coordinateName);
  const AcceptedName pviName = loadProfile(state);
  if (state.road.profile.inUse) loadSuperelevationFile(state, pviName);
  askNextPointNumber(state.console, state.road.coordinates, state.parameters.nextPointNumber);
  askStartStation(state);
  askHorizontalOffset(state);
  if (state.road.profile.inUse) askVerticalOffset(state);
  return true;
}

}  // namespace routegen
