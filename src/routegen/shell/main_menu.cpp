// The main menu: one command at a time, until "E".
#include <cctype>

#include "common/console/dialogue.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design.hpp"
#include "routegen/exports/roadline.hpp"
#include "routegen/exports/station_commands.hpp"
#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/shell/startup.hpp"

namespace routegen {
namespace {

struct MenuEntry {
  char key;
  const char* line;
  void (*action)(ProgramState&);
};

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

// The key in lower case; a two-code key becomes 0, which matches no entry.
char menuKey(const console::Key& key) {
  if (key.size() != 1) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
}

}  // namespace

void mainMenu(ProgramState& state) {
  while (state.traversal.mode != 'e') {
    state.console.clearScreen();
    for (const auto& entry : mainMenuEntries) state.console.showLine(entry.line);
    state.console.showLine("");
    state.console.showLine("Pick menu item.");
    // The key is kept as the traversal mode: the A and O commands run in
    // modes "a" and "o".
    state.traversal.mode = menuKey(state.console.waitForKey());
    for (const auto& entry : mainMenuEntries)
      if (entry.key == state.traversal.mode) entry.action(state);
  }
  state.console.clearScreen();
}

}  // namespace routegen
