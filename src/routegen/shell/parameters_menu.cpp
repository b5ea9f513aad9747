// The PARAMETERS MENU, reached by "C" at the main menu.
#include "common/console/dialogue.hpp"
#include "common/console/menu_entry.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/point_number_dialogues.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/staking/offsets.hpp"

namespace routegen {
namespace {

// After a new horizontal offset the vertical offset is read again, so that its
// slope distance follows the offset. An "S" form that now lands on a side
// without superelevation entries would give such points no cross slope at all
// without a word: the surveyor is told.
void followHorizontalOffset(ProgramState& state) {
  RunParameters& p = state.parameters;
  if (!state.road.profile.inUse || !p.offsets.vertical) return;
  VerticalOffset& terms = *p.offsets.vertical;
  const std::string message =
      interpretVerticalOffset(terms, p.offsets.horizontal, state.road.superelevation, p.verticalOffsetText);
  if (message.empty() || !terms.superelevationSlope) return;
  // Laid out like the superelevation warnings of the start-up.
  console::showWarning(state.console, {message});
}

void askPointNumber(ProgramState& state) {
  askNextPointNumber(state.console, state.road.coordinates, state.parameters.nextPointNumber);
}

void askOffsetAndFollow(ProgramState& state) {
  askHorizontalOffset(state);
  followHorizontalOffset(state);
}

// The screen and the dispatch come from this one table; "V" is shown only
// with a profile (without one its question asks nothing).
constexpr console::MenuEntry<ProgramState> parameterEntries[] = {
    {'P', "P - Point number to be used next", askPointNumber},
    {'S', "S - Station of first baseline point", askStartStation},
    {'H', "H - Horizontal offset", askOffsetAndFollow},
    {'V', "V - Vertical offset", askVerticalOffset},
    {'E', "E - Exit", nullptr},
};

// The value an entry sets, shown under it as its default.
std::string currentValue(const ProgramState& state, char key) {
  const RunParameters& p = state.parameters;
  switch (key) {
    case 'P': return text::wholeText(p.nextPointNumber);
    case 'S': return text::stationText(p.startStation);
    case 'H': return p.horizontalOffsetText;
    case 'V': return p.verticalOffsetText;
    default: return {};
  }
}

void showParametersMenu(ProgramState& state) {
  console::Console& screen = state.console;
  screen.clearScreen();
  screen.showLine("PARAMETERS MENU");
  screen.showLine("");
  for (const auto& entry : parameterEntries) {
    if (entry.key == 'V' && !state.road.profile.inUse) continue;
    screen.showLine(entry.line);
    if (entry.key != 'E') screen.showLine("    (default = " + currentValue(state, entry.key) + ")");
  }
  screen.showLine("");
  screen.showLine("Pick menu item.");
}

}  // namespace

void parametersMenu(ProgramState& state) {
  state.console.clearScreen();
  for (;;) {
    const char key = console::waitForOneOf(state.console, console::menuKeys(parameterEntries),
                                           [&] { showParametersMenu(state); });
    if (key == 'E') return;
    console::runEntry(parameterEntries, key, state);
  }
}

}  // namespace routegen
