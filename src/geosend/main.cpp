// GEOSEND: uploads a Geodimeter Roadline file to the total station on the
// serial port named by GEOSEND_PORT (default /dev/ttyS0). Started without
// arguments; everything is asked at the console.
#include "common/console/command_line.hpp"
#include "common/console/open_console.hpp"
#include "common/console/run_dialogue.hpp"
#include "geosend/clock.hpp"
#include "geosend/program_flow.hpp"
#include "geosend/serial_port.hpp"

namespace {

constexpr const char* whatItDoes =
    "Uploads a Geodimeter Roadline file to a total station over the serial port\n"
    "named by GEOSEND_PORT (default /dev/ttyS0 on Linux, COM1 on Windows). It takes\n"
    "no arguments: the file and its name on the instrument are asked at the\n"
    "console, or read from standard input when that is no terminal.\n"
    "See geosend(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = console::answerCommandLine(argc, argv, "geosend", whatItDoes)) return *answered;
  auto screen = console::openConsole();
  geosend::SystemClock clock;
  const geosend::Platform platform{[] { return geosend::openSerialPort(geosend::serialPortName()); }, clock, {}};
  // At a stop the serial port is closed by the time its screen is shown; the
  // terminal is given back when the console goes at the end of main.
  return console::runDialogue(*screen, [&] { return geosend::runGeosend(*screen, platform); });
}
