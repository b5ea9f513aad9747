// The PARAMETERS MENU, reached by "C" at the main menu.
#include "common/console/dialogue.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

void showParametersMenu(ProgramState& state) {
  console::Console& screen = state.console;
  const RunParameters& p = state.parameters;
  screen.clearScreen();
  screen.showLine("PARAMETERS MENU");
  screen.showLine("");
  screen.showLine("P - Point number to be used next");
  screen.showLine("    (default = " + text::wholeText(p.nextPointNumber) + ")");
  screen.showLine("S - Station of first baseline point");
  screen.showLine("    (default = " + text::stationText(p.startStation) + ")");
  screen.showLine("H - Horizontal offset");
  screen.showLine("    (default = " + p.horizontalOffsetText + ")");
  if (state.road.profile.inUse) {
    screen.showLine("V - Vertical offset");
    screen.showLine("    (default = " + p.verticalOffsetText + ")");
  }
  screen.showLine("E - Exit");
  screen.showLine("");
  screen.showLine("Pick menu item.");
}

// After a new horizontal offset the vertical offset is read again, so that its
// slope distance follows the offset. An "S" form that now lands on a side
// without superelevation entries would give such points no cross slope at all
// without a word: the surveyor is told.
void followHorizontalOffset(ProgramState& state) {
  if (!state.road.profile.inUse || state.parameters.verticalOffsetText == noElevations) return;
  const std::string message = interpretVerticalOffset(state.parameters, state.road.superelevation, state.parameters.verticalOffsetText);
  if (message.empty() || !state.parameters.superelevationSlope) return;
  // Laid out like the superelevation warnings of the start-up.
  console::showWarning(state.console, {message});
}

}  // namespace

void parametersMenu(ProgramState& state) {
  state.console.clearScreen();
  for (;;) {
    showParametersMenu(state);
    switch (console::menuLetter(state.console.waitForKey(), console::LetterCase::lower)) {
      case 'p': askNextPointNumber(state.console, state.road.coordinates, state.parameters.nextPointNumber); break;
      case 's': askStartStation(state); break;
      case 'h':
        askHorizontalOffset(state);
        followHorizontalOffset(state);
        break;
      case 'v': askVerticalOffset(state); break;
      case 'e': return;
      default: break;
    }
  }
}

}  // namespace routegen
