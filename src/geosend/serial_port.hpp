// The serial port that stands for COM1 (a tty device on Linux, a COM port on
// Windows), opened raw at 9600 bit/s,
// 8 data bits, no parity, 1 stop bit.
#pragma once

#include <memory>
#include <string>

#include "geosend/serial_device.hpp"

namespace geosend {

// The device named by GEOSEND_PORT, or without it /dev/ttyS0 (Linux), COM1
// (Windows).
std::string serialPortName();

// Opens and sets up the port. A device that cannot be opened or is not a
// serial port ends the program (console::Stop, status 1) with the one line
// "Cannot open serial port " + device + ": " + the system's reason.
std::unique_ptr<SerialDevice> openSerialPort(const std::string& device);

}  // namespace geosend
