// The run-parameter questions and the PARAMETERS MENU.
#include "routegen/shell/parameters.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/offset_expression.hpp"
#include "common/text/plain_text.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

using console::Console;

// The question line, its "(default = ...)" line and one empty line.
void showQuestion(Console& screen, const std::string& question, const std::string& defaultText) {
  screen.showLine(question);
  screen.showLine("(default = " + defaultText + ")");
  screen.showLine("");
}

// An offset expression that gives a usable distance: valid and not blank (an
// expression that overflows a double is not valid).
text::OffsetValue offsetValue(const std::string& text) {
  auto value = text::evaluateOffsetExpression(text);
  if (text::withoutBlanks(text).empty()) value.valid = false;
  return value;
}

// The derived terms of a vertical offset, as one value so that a refused text
// can leave the terms of the accepted one in force.
struct VerticalTerms {
  double crossSlope;
  bool superelevationSlope;
  double slopeDistance;
  double verticalConstant;
};

VerticalTerms termsOf(const RunParameters& p) {
  return {p.crossSlope, p.superelevationSlope, p.slopeDistance, p.verticalConstant};
}

void restoreTerms(RunParameters& p, const VerticalTerms& t) {
  p.crossSlope = t.crossSlope;
  p.superelevationSlope = t.superelevationSlope;
  p.slopeDistance = t.slopeDistance;
  p.verticalConstant = t.verticalConstant;
}

// The superelevation form: a leading "S" takes the cross slope from the
// superelevation table of the offset's side at every station.
std::string superelevationForm(RunParameters& p, const SuperelevationTables& tables, std::string& rest) {
  p.superelevationSlope = true;
  rest.erase(0, 1);
  if (!tables.available) return "No valid superelevation file was found.";
  if (p.horizontalOffset < 0 && tables.leftCount == 0) return "No superelevations on the left side.";
  if (p.horizontalOffset > 0 && tables.rightCount == 0) return "No superelevations on the right side.";
  return {};
}

// The percentage form "2%": a sign or digit first, then digits and at most one ".".
bool percentageForm(RunParameters& p, std::string& rest) {
  p.superelevationSlope = false;
  p.crossSlope = 0;
  const auto percent = rest.find('%');
  if (percent == std::string::npos) return true;
  if (percent == 0) return false;
  const char lead = rest[0];
  if (!(lead == '+' || lead == '-' || lead == '.' || text::isDigit(lead))) return false;
  int points = lead == '.' ? 1 : 0;
  for (std::size_t i = 1; i < percent; ++i) {
    const char c = rest[i];
    if (c == '.') ++points;
    else if (!text::isDigit(c)) return false;
  }
  if (points > 1) return false;
  // Digits enough to overflow a double give no slope.
  const double percentage = text::numericValue(rest.substr(0, percent));
  if (!std::isfinite(percentage)) return false;
  p.crossSlope = percentage / 100;
  rest.erase(0, percent + 1);
  return true;
}

// The bracketed slope distance "(12)". Returns false for a bad bracket.
bool slopeDistanceForm(RunParameters& p, std::string& rest) {
  const auto close = rest.find(')');
  if (close == std::string::npos) return false;
  const std::string bracket = rest.substr(1, close - 1);
  rest.erase(0, close + 1);
  if (bracket.empty()) return false;
  const auto value = offsetValue(bracket);
  if (!value.valid) return false;
  p.slopeDistance = value.value;
  return true;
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
  state.traversal.currentElement = 1;
  state.traversal.elementStartStation = p.startStation;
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
        const auto value = offsetValue(answer);
        if (!value.valid) return answer + " is an invalid horizontal offset.";
        p.horizontalOffset = value.value;
        p.horizontalOffsetText = answer;
        return std::nullopt;
      },
      console::QuestionLayout{true, true, true});
}

std::string interpretVerticalOffset(RunParameters& p, const SuperelevationTables& tables, const std::string& typed) {
  const std::string failure = typed + " is an invalid vertical offset.";
  std::string rest = text::withoutBlanks(typed);
  std::string message;
  if (!rest.empty() && (rest[0] == 'S' || rest[0] == 's')) {
    message = superelevationForm(p, tables, rest);
  } else if (!percentageForm(p, rest)) {
    message = failure;
  }
  if (message.empty() && !rest.empty() && rest[0] == '(') {
    if (!slopeDistanceForm(p, rest)) message = failure;
  } else {
    p.slopeDistance = p.horizontalOffset;
  }
  if (message.empty()) {
    if (rest.empty()) {
      p.verticalConstant = 0;
    } else {
      const auto value = offsetValue(rest);
      if (value.valid) p.verticalConstant = value.value;
      else message = failure;
    }
  }
  return message;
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
          return std::nullopt;
        }
        // A refused text must not leave its half-read terms in force under
        // the text that stays accepted.
        const VerticalTerms accepted = termsOf(p);
        auto refusal = console::refusalOf(interpretVerticalOffset(p, state.road.superelevation, answer));
        if (refusal) {
          restoreTerms(p, accepted);
        } else {
          p.verticalOffsetText = answer;
        }
        return refusal;
      });
}

}  // namespace routegen
