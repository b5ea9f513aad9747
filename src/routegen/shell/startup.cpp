// Start-up: the input files of the job in their fixed order, then the run
// parameters. There is no way back to an earlier question.
#include "routegen/shell/startup.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "common/console/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/sequence_file.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

using console::Console;

// A typed name that passed the file-name check, with the position of its "."
// counted from 1 in the whole name. Where the program converts the name to
// upper case, typed keeps the case in which it was typed.
struct AcceptedName {
  std::string name;
  int dotPosition = 0;
  std::string typed;
};

// The file to open for a name converted to upper case: that name, else the
// name in the case it was typed (folders on this machine may hold lower-case
// letters), each with the case-insensitive fallback.
std::optional<std::string> resolveUpperCaseName(const AcceptedName& accepted) {
  if (auto found = console::resolveInputFile(accepted.name)) return found;
  return console::resolveInputFile(accepted.typed);
}

// The name with its "." in place: the extension appended when it had none.
AcceptedName withExtension(const std::string& name, int dotPosition, const std::string& extension) {
  if (dotPosition != 0) return {name, dotPosition, name};
  return {name + extension, static_cast<int>(name.size()) + 1, name + extension};
}

// The name up to and including its ".", then the companion's extension.
AcceptedName companionName(const AcceptedName& accepted, const std::string& extension) {
  const auto upToDot = static_cast<std::size_t>(accepted.dotPosition);
  return {accepted.name.substr(0, upToDot) + extension, accepted.dotPosition,
          accepted.typed.substr(0, upToDot) + extension};
}

// Why a coordinate file cannot be used, or the empty text when it was opened.
std::string openCoordinateFile(ProgramState& state, const std::string& name) {
  auto resolved = console::resolveInputFile(name);
  if (!resolved) return "File does not exist.";
  switch (readCoordinateHeader(state.road.coordinates, *resolved)) {
    case HeaderRead::ok: return {};
    case HeaderRead::tooShort: return *resolved + " is too short to be a coordinate file.";
    case HeaderRead::cannotOpen: break;
  }
  return *resolved + " cannot be opened for reading and writing.";
}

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
    message = openCoordinateFile(state, accepted.name);
    if (message.empty()) return true;
  }
}

// The sequence line count offered at the line questions.
std::string linesText(int count) {
  return "Sequence file has only " + text::wholeText(count) + (count == 1 ? " line." : " lines.");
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
    if (first > count) message = linesText(count);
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
    if (last > count) message = linesText(count);
    if (last >= 1 && last <= count) return last;
  }
}

// The sequence file beside the coordinate file, its line range and the baseline.
void loadSequence(ProgramState& state, const AcceptedName& coordinateName) {
  const std::string name = sequenceFileName(coordinateName.name, coordinateName.dotPosition);
  const auto resolved = console::resolveInputFile(name);
  if (!resolved) throw console::Stop{console::exitError, false, false, {"", "Sequence file does not exist."}};
  const SequenceFile file = countSequenceLines(console::readWholeFile(*resolved));
  const int count = file.lineCount();
  if (count == 0)
    throw console::Stop{console::exitError, false, false, {"Sequence file " + *resolved + " has no lines."}};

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

// A PVI file that passed its questions: its name, its bytes and where its
// first data item starts.
struct PviFile {
  AcceptedName accepted;
  std::string contents;
  std::size_t dataStart = 0;
};

// Why a PVI answer cannot be used, or the empty text when file holds it.
std::string checkPviAnswer(const std::string& answer, PviFile& file) {
  AcceptedName& accepted = file.accepted;
  const std::string upper = console::upperCase(answer);
  const auto check = console::checkFileName(upper);
  if (!check.ok) return console::badFileName;
  accepted = withExtension(upper, check.dotPosition, ".PVI");
  accepted.typed = withExtension(answer, check.dotPosition, ".PVI").name;
  if (accepted.name.size() < 4 || accepted.name.substr(accepted.name.size() - 4) != ".PVI")
    return "PVI file must have .PVI extension.";
  const auto resolved = resolveUpperCaseName(accepted);
  if (!resolved) return accepted.name + " does not exist.";
  file.contents = console::readWholeFile(*resolved);
  const auto acceptance = acceptEntryFile(file.contents);
  if (!acceptance.accepted) return accepted.name + " is not an acceptable PVI file.";
  file.dataStart = acceptance.dataStart;
  return {};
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
    console::ItemReader items(std::move(file.contents), file.dataStart);
    loadEntryTable(items, state.road.profile.row);
    validateProfile(state.road.profile);
    return file.accepted;
  }
}

// The superelevation file beside the PVI file, when there is one.
void loadSuperelevation(ProgramState& state, const AcceptedName& pviName) {
  const AcceptedName companion = companionName(pviName, "SUP");
  const std::string& name = companion.name;
  const auto resolved = resolveUpperCaseName(companion);
  if (!resolved) return;
  const std::string contents = console::readWholeFile(*resolved);
  const auto acceptance = acceptEntryFile(contents);
  Console& screen = state.console;
  if (!acceptance.accepted) {
    screen.soundBell();
    screen.showLine("");
    screen.showLine("WARNING!, " + name + " is not an acceptable file.");
    screen.showLine("No superelevations will be computed.");
    console::touchAnyKey(screen);
    return;
  }
  state.road.superelevation.available = true;
  console::ItemReader items(contents, acceptance.dataStart);
  loadEntryTable(items, state.road.superelevation.right);
  for (const auto& warning : splitSuperelevation(state.road.superelevation))
    console::showWarning(screen, {warning.reason, warning.consequence});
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
  if (state.road.profile.inUse) loadSuperelevation(state, pviName);
  askNextPointNumber(state.console, state.road.coordinates, state.parameters.nextPointNumber);
  askStartStation(state);
  askHorizontalOffset(state);
  if (state.road.profile.inUse) askVerticalOffset(state);
  return true;
}

}  // namespace routegen
