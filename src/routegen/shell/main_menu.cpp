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

void leave(ProgramState& state) {
  state.road.coordinates.verify();
  state.road.coordinates.close();
}

// A command of the main menu on the parts it works on.
template <void (*command)(Session&)>
void onSession(ProgramState& state) {
  Session session = state.session();
  command(session);
}

// The screen and the dispatch come from this one table.
constexpr console::MenuEntry<ProgramState> mainMenuEntries[] = {
    {'A', "A - All stations at a specific interval", onSession<stakeAtInterval>},
    {'O', "O - Odd stations", onSession<stakeOddStations>},
    {'C', "C - Change offset parameters", parametersMenu},
    {'T', "T - TDS files", onSession<tdsMenu>},
    {'G', "G - Geodimeter Roadline", onSession<exportRoadline>},
    {'E', "E - Exit", leave},
};

}  // namespace

void mainMenu(ProgramState& state) {
  console::Console& screen = state.console;
  char key = 0;
  while (key != 'E') {
    key = console::waitForOneOf(screen, console::menuKeys(mainMenuEntries), [&] {
      screen.clearScreen();
      for (const auto& entry : mainMenuEntries) screen.showLine(entry.line);
      screen.showLine("");
      screen.showLine("Pick menu item.");
    });
    console::runEntry(mainMenuEntries, key, state);
    // Another program may have removed the file or cut it short meanwhile.
    state.road.coordinates.verify();
  }
  screen.clearScreen();
}

}  // namespace routegen
