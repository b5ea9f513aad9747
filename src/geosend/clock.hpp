// The clocks an upload runs on: the monotonic clock of the link's deadlines,
// the time of day that paces the lines, and the short wait between two
// readings of it. The program runs on the system's; the tests on one that
// they move themselves, so that the time-outs and the pacing are checked in
// seconds of that clock, whatever the speed of the machine.
#pragma once

#include <chrono>
#include <thread>

#include "geosend/serial_device.hpp"
#include "geosend/time_of_day.hpp"

namespace geosend {

class Clock {
 public:
  virtual ~Clock() = default;
  // The monotonic clock of the link's deadlines (that of the serial device).
  virtual Deadline now() = 0;
  // The time of day as the line pacing reads it (see time_of_day.hpp).
  virtual float timeOfDay() = 0;
  // The pacing loop's wait before it reads the time of day again.
  virtual void idle() = 0;
};

class SystemClock final : public Clock {
 public:
  Deadline now() override { return WaitClock::now(); }
  float timeOfDay() override { return geosend::timeOfDay(); }
  // The next tick is tens of milliseconds away: no need to spin a core.
  void idle() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

// The moment the given seconds after the clock's now.
inline Deadline deadlineAfter(Clock& clock, double seconds) {
  return clock.now() + std::chrono::duration_cast<WaitClock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace geosend
