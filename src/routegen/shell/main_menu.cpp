// The main menu: one command at a time, until "E".
#include "common/console/dialogue.hpp"
#include "common/console/menu_entry.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design.hpp"
#include "routegen/exports/roadline.hpp"
#include "routegen/exports/station_commands.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/shell/startup.hpp"

namespace routegen {
namespace {

void leave(ProgramState& state) { closeCoordinateFile(state.road.coordinates); }

// A command of the main menu on the parts it works on.
template <void (*command)(Session&)>
void onSession(ProgramState& state) {
  Session session = state.session();
  command(session);
}

// The screen and the dispatch come from this one table.
constexpr console::MenuEntry<ProgramState> mainMenuEntries[] = {
    {'a', "A - All stations at a specific interval", onSession<stakeAtInterval>},
    {'o', "O - Odd stations", onSession<stakeOddStations>},
    {'c', "C - Change offset parameters", parametersMenu},
    {'t', "T - TDS files", onSession<tdsMenu>},
    {'g', "G - Geodimeter Roadline", onSession<exportRoadline>},
    {'e', "E - Exit", leave},
};

}  // namespace

void mainMenu(ProgramState& state) {
  char key = 0;
  while (key != 'e') {
    state.console.clearScreen();
    for (const auto& entry : mainMenuEntries) state.console.showLine(entry.line);
    state.console.showLine("");
    state.console.showLine("Pick menu item.");
    key = console::menuLetter(state.console.waitForKey(), console::LetterCase::lower);
    for (const auto& entry : mainMenuEntries)
      if (entry.key == key) entry.action(state);
  }
  state.console.clearScreen();
}

}  // namespace routegen
