// GEOSEND's program flow: the Roadline file question, the serial channel,
// the destination question with the connection check, then the upload.
#pragma once

#include <functional>
#include <memory>

#include "common/console/console.hpp"
#include "geosend/link.hpp"
#include "geosend/serial_device.hpp"

namespace geosend {

// What the program flow takes from the machine: the serial port (opened once
// the Roadline file is known), the clock its waits and the line pacing run
// on, and the link's limits.
struct Platform {
  std::function<std::unique_ptr<SerialDevice>()> openPort;
  Clock& clock;
  LinkLimits limits;
};

// Runs the whole dialogue and returns the exit status; console::Stop passes
// through (end of input, a device failure).
int runGeosend(console::Console& screen, const Platform& platform);

}  // namespace geosend
