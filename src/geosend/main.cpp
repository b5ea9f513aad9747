// GEOSEND: uploads a Geodimeter Roadline file to the total station on the
// serial port named by GEOSEND_PORT (default /dev/ttyS0). Started without
// arguments; everything is asked at the console.
#include "common/console/open_console.hpp"
#include "common/console/stop.hpp"
#include "geosend/program_flow.hpp"
#include "geosend/serial_port.hpp"
#include "geosend/clock.hpp"

int main() {
  auto screen = console::openConsole();
  geosend::SystemClock clock;
  const geosend::Platform platform{[] { return geosend::openSerialPort(geosend::serialPortName()); }, clock, {}};
  // At a stop the serial port is closed by the time its screen is shown; the
  // terminal is given back when the console goes at the end of main.
  return console::runDialogue(*screen, [&] { return geosend::runGeosend(*screen, platform); });
}
