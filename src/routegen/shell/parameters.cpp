// The run-parameter questions and the PARAMETERS MENU.
#include "routegen/shell/parameters.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/text_forms.hpp"
#include "common/text/plain_text.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/staking/offsets.hpp"

namespace routegen {
namespace {

using console::Console;

// The question line, its "(default = ...)" line and one empty line.
void showQuestion(Console& screen, const std::string& question, const std::string& defaultText) {
  screen.showLine(question);
  screen.showLine("(default = " + defaultText + ")");
  screen.showLine("");
}

}  // namespace

void askStartStation(ProgramState& state) {
  Console& screen = state.console;
  RunParameters& p = state.parameters;
  // Read as the program shows stations too ("10+00" is 1000), never as the
  // leading number of the text: a start station read wrongly moves every
  // point staked after it.
  const std::string answer = console::askUntilAccepted(
      screen,
      [&] {
        showQuestion(screen, "Input station of point #" + text::wholeText(state.road.baseline.at(1)) + " >",
                     text::stationText(p.startStation));
        return screen.askLine();
      },
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty() || text::typedStation(typed)) return std::nullopt;
        return typed + " is not a valid station.";
      });
  if (answer.empty()) return;
  p.startStationText = answer;
  p.startStation = *text::typedStation(answer);
  // The stations of the baseline moved: the next walk begins at its start.
  state.place = {};
}

void askHorizontalOffset(ProgramState& state) {
  Console& screen = state.console;
  RunParameters& p = state.parameters;
  console::askUntilAccepted(
      screen,
      [&] {
        showQuestion(screen, "Input horizontal offset >", p.horizontalOffsetText);
        return screen.askLine();
      },
      [&](const std::string& answer) -> std::optional<std::string> {
        if (answer.empty()) return std::nullopt;
        const auto value = offsetDistance(answer);
        if (!value) return answer + " is an invalid horizontal offset.";
        p.offsets.horizontal = *value;
        p.horizontalOffsetText = answer;
        return std::nullopt;
      },
      console::QuestionLayout{true, true, true});
}

void askVerticalOffset(ProgramState& state) {
  if (!state.road.profile.inUse) return;
  Console& screen = state.console;
  RunParameters& p = state.parameters;
  console::askUntilAccepted(
      screen,
      [&] {
        showQuestion(screen, "Input vertical offset >", p.verticalOffsetText);
        const std::string answer = text::upperCase(text::withoutBlanks(screen.askLine()));
        return answer.empty() ? p.verticalOffsetText : answer;
      },
      [&](const std::string& answer) -> std::optional<std::string> {
        if (answer[0] == 'N') {
          p.verticalOffsetText = noElevations;
          p.offsets.vertical = std::nullopt;
          return std::nullopt;
        }
        // A refused text must not leave its half-read terms in force under
        // the text that stays accepted: they are read into a copy.
        VerticalOffset terms = p.offsets.vertical.value_or(VerticalOffset{});
        auto refusal = console::refusalOf(
            interpretVerticalOffset(terms, p.offsets.horizontal, state.road.superelevation, answer));
        if (!refusal) {
          p.offsets.vertical = terms;
          p.verticalOffsetText = answer;
        }
        return refusal;
      });
}

}  // namespace routegen
