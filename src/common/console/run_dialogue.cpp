#include "common/console/run_dialogue.hpp"

#include "common/console/console.hpp"
#include "common/files/staged_file.hpp"

namespace console {

void showStop(Console& screen, const Stop& stop) {
  if (stop.clearScreen) screen.clearScreen();
  if (stop.bell) screen.soundBell();
  for (const auto& line : stop.lines) screen.showLine(line);
}

namespace {

// Shows the stop and writes out the screen; returns the exit status. When
// the screen cannot take it, the stop and the screen's own failure go to
// standard error, and the failure ends the program.
int endWith(Console& screen, const Stop& stop) {
  try {
    showStop(screen, stop);
    screen.flush();
    return stop.status;
  } catch (const Stop& failure) {
    showStop(screen, stop);
    showStop(screen, failure);
    screen.flush();
    return failure.status;
  }
}

}  // namespace

int runDialogue(Console& screen, const std::function<int()>& dialogue) {
  try {
    const int status = dialogue();
    screen.flush();
    return status;
  } catch (const Stop& stop) {
    return endWith(screen, stop);
  } catch (const files::FileError& failure) {
    return endWith(screen, fileStop(failure));
  }
}

}  // namespace console
