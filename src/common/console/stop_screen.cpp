/*
 * Puts a stop on the screen, clearing first so that its own lines stay visible.
 */
#include "common/console/console.hpp"
#include "common/console/stop.hpp"

namespace console {

void showStop(Console& screen, const Stop& stop) {
  if (stop.clearScreen) screen.clearScreen();
  if (stop.bell) screen.soundBell();
  for (const auto& line : stop.lines) screen.showLine(line);
}

}  // namespace console
