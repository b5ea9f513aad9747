// The A and O commands: they collect and check the stations and leave the
// walking, computing and storing of the points to staking.
#include "routegen/exports/station_commands.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "common/console/console.hpp"
#include "common/console/dialogue.hpp"
#include "common/text/number_checks.hpp"
#include "routegen/exports/staking_screens.hpp"

namespace routegen {
namespace {

using console::Console;

// Bell, an empty line and the message.
void refuse(Console& screen, const std::string& message) {
  screen.soundBell();
  screen.showLine("");
  screen.showLine(message);
}

// "Input station interval > ": false when the answer was empty. Exactly "0"
// asks for the key points of the baseline; any other zero is refused.
bool askInterval(Console& screen, double& interval) {
  interval = 0;
  const std::string answer = console::askUntilAccepted(
      screen, [&] { return screen.askLine("Input station interval > ", true); },
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty()) return std::nullopt;
        interval = text::numericValue(typed);
        // An interval too large to be a number would never step anywhere.
        const bool usable = interval > 0 && std::isfinite(interval);
        if (!usable && typed != "0") refuse(screen, typed + " is not a valid station interval.");
        screen.showLine("");
        if (!usable) interval = 0;
        if (usable || typed == "0") return std::nullopt;
        return std::string();
      },
      console::QuestionLayout{false, true, false});
  return !answer.empty();
}

// A station typed as a plain number or a station text; false when the answer was empty. The
// last-station question is preceded by an empty line, also when repeated.
bool askStation(Console& screen, const char* prompt, bool emptyLineFirst, double& station) {
  const std::string answer = console::askUntilAccepted(
      screen,
      [&] {
        if (emptyLineFirst) screen.showLine("");
        return screen.askLine(prompt, true);
      },
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty()) return std::nullopt;
        if (const auto value = text::typedStation(typed)) {
          station = *value;
          return std::nullopt;
        }
        refuse(screen, typed + " is not a valid station.");
        return std::string();
      },
      console::QuestionLayout{false, true, false});
  return !answer.empty();
}

// Every point a new point of the coordinate file, at the run's offsets; the
// walk goes on from where the last one ended.
void stake(Session& session, const StationRange& stations) {
  session.place = stakeAndStore(session, {stations, session.parameters.offsets}, session.place);
}

}  // namespace

void stakeAtInterval(Session& session) {
  Console& screen = session.console;
  screen.clearScreen();
  double interval = 0;
  if (!askInterval(screen, interval)) return;
  for (;;) {
    double first = 0;
    double last = 0;
    if (!askStation(screen, "Input first station > ", false, first)) return;
    if (!askStation(screen, "Input last station > ", true, last)) return;
    screen.showLine("");
    if (last >= first) stake(session, {TraversalMode::allStations, first, last, interval});
    screen.showLine("");
  }
}

void stakeOddStations(Session& session) {
  Console& screen = session.console;
  screen.clearScreen();
  for (;;) {
    screen.showLine("");
    const std::string answer = screen.askLine("Input station > ", true);
    if (answer.empty()) return;
    const auto value = text::typedStation(answer);
    if (!value) {
      refuse(screen, answer + " is an invalid station.");
      continue;
    }
    stake(session, {TraversalMode::oddStation, *value, *value, 0});
  }
}

}  // namespace routegen
