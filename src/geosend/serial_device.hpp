// The serial device as the link to the instrument needs it: bytes out, bytes
// in without waiting, and a wait for the next byte that ends at a deadline.
// The real port (serial_port.hpp) and the test doubles stand behind it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace geosend {

using WaitClock = std::chrono::steady_clock;
using Deadline = WaitClock::time_point;

// The moment the given seconds from now have passed, on the system's clock:
// the real port's own waits (the dialogue's are read on its Clock).
inline Deadline deadlineAfter(double seconds) {
  return WaitClock::now() + std::chrono::duration_cast<WaitClock::duration>(
                                std::chrono::duration<double>(seconds));
}

// The time a port may take at the end to send what it still holds: a second,
// and twice the time of those bytes on the line (10 bits each at 9600 bit/s),
// so that a full buffer drains in time and a stalled line still ends.
inline double finishingSeconds(long queuedBytes) {
  return 1.0 + 2.0 * static_cast<double>(queuedBytes) * 10.0 / 9600.0;
}

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  // Hands the bytes to the port, exactly as given. A device that fails or
  // takes no bytes for too long ends the program (console::Stop, status 1).
  virtual void send(std::string_view bytes) = 0;
  // The received bytes that are waiting, at most room of them; never waits.
  virtual std::string takeReceived(std::size_t room) = 0;
  // Waits until a received byte is waiting or the deadline has passed.
  // True when a byte is waiting.
  virtual bool awaitReceived(Deadline deadline) = 0;
  // Waits until the port has sent every byte handed to it. A port that still
  // holds bytes when its time has passed, or that fails, ends the program
  // (console::Stop "Cannot write DEVICE: reason", status 1).
  virtual void finishSending() = 0;
};

}  // namespace geosend
