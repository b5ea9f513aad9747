// ROUTEGEN: turns a road design into stake-out points and files for data
// collectors and total stations. Started without arguments; everything is
// asked at the console.
#include <csignal>

#include "common/console/open_console.hpp"
#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/shell/startup.hpp"

int main() {
#ifdef SIGXFSZ
  // Under a file-size limit a write then fails with EFBIG and ends the
  // program with "Cannot write", the file cut back to whole records.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  auto screen = console::openConsole();
  routegen::ProgramState state(*screen);
  int status = console::exitNormal;
  try {
    if (routegen::startUp(state)) routegen::mainMenu(state);
  } catch (const console::Stop& stop) {
    console::showStop(*screen, stop);
    status = stop.status;
  }
  routegen::closeCoordinateFile(state.road.coordinates);
  return status;
}
