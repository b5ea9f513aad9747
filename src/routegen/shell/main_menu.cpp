// The main menu: one command at a time, until "E".
#include "common/console/dialogue.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design.hpp"
#include "routegen/exports/roadline.hpp"
#include "routegen/exports/station_commands.hpp"
#include "routegen/shell/menu_entry.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/shell/startup.hpp"

namespace routegen {
namespace {

void leave(ProgramState& state) { closeCoordinateFile(state.coordinates); }

// The screen and the dispatch come from this one table.
constexpr MenuEntry mainMenuEntries[] = {
    {'a', "A - All stations at a specific interval", stakeAtInterval},
    {'o', "O - Odd stations", stakeOddStations},
    {'c', "C - Change offset parameters", parametersMenu},
    {'t', "T - TDS files", tdsMenu},
    {'g', "G - Geodimeter Roadline", exportRoadline},
    {'e', "E - Exit", leave},
};

}  // namespace

void mainMenu(ProgramState& state) {
  while (state.traversal.mode != 'e') {
    state.console.clearScreen();
    for (const auto& entry : mainMenuEntries) state.console.showLine(entry.line);
    state.console.showLine("");
    state.console.showLine("Pick menu item.");
    // The key is kept as the traversal mode: the A and O commands run in
    // modes "a" and "o".
    state.traversal.mode = console::menuLetter(state.console.waitForKey(), console::LetterCase::lower);
    for (const auto& entry : mainMenuEntries)
      if (entry.key == state.traversal.mode) entry.action(state);
  }
  state.console.clearScreen();
}

}  // namespace routegen
