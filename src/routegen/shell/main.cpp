// ROUTEGEN: turns a road design into stake-out points and files for data
// collectors and total stations. Started without arguments; everything is
// asked at the console.
#include <csignal>

#include "common/console/command_line.hpp"
#include "common/console/open_console.hpp"
#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/shell/alignment_screens.hpp"
#include "routegen/shell/program_state.hpp"
#include "routegen/shell/startup.hpp"

namespace {

constexpr const char* whatItDoes =
    "Turns a road design into stake-out points and files for data collectors and\n"
    "total stations. It takes no arguments: started in a job's folder, it asks for\n"
    "the coordinate file, the sequence lines, the PVI file and the run parameters\n"
    "at the console, or reads the answers from standard input when that is no\n"
    "terminal. See routegen(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = console::answerCommandLine(argc, argv, "routegen", whatItDoes)) return *answered;
#ifdef SIGXFSZ
  // Under a file-size limit a write then fails with EFBIG and ends the
  // program with "Cannot write", the file cut back to whole records.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  auto screen = console::openConsole();
  routegen::ProgramState state(*screen);
  const int status = console::runDialogue(*screen, [&] {
    // The domain's errors end the program with the screens that word them.
    try {
      if (routegen::startUp(state)) routegen::mainMenu(state);
    } catch (const routegen::AlignmentError& error) {
      throw routegen::alignmentStop(error);
    }
    return console::exitNormal;
  });
  routegen::closeCoordinateFile(state.road.coordinates);
  return status;
}
