#include "common/console/open_console.hpp"

#include "common/console/scripted_console.hpp"
#include "common/console/terminal_console.hpp"
#include "common/console/terminal_mode.hpp"

namespace console {

std::unique_ptr<Console> openConsole() {
  // Ctrl-C, SIGTERM and SIGHUP end the program with their own status in both
  // modes; in terminal mode the handlers also give the terminal back.
  installEndHandlers();
  useBinaryStandardStreams();
  if (isTerminal(0)) return std::make_unique<TerminalConsole>(0, 1);
  return std::make_unique<ScriptedConsole>(0, 1);
}

}  // namespace console
