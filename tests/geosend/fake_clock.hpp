// A clock that moves only when the test (or a test double) moves it: the
// waits of the upload are then checked in seconds of this clock, whatever the
// speed of the machine. Its time of day starts at a given second after
// midnight and follows the elapsed time.
#pragma once

#include <chrono>
#include <functional>

#include "geosend/clock.hpp"

namespace geosend_testing {

class FakeClock : public geosend::Clock {
 public:
  explicit FakeClock(double startOfDay = 36000.0) : startOfDay_(startOfDay) {}

  geosend::Deadline now() override { return now_; }
  float timeOfDay() override { return readings ? readings() : geosend::tickedTimeOfDay(startOfDay_ + elapsed()); }
  void idle() override { advance(0.001); }

  void advance(double seconds) {
    now_ += std::chrono::duration_cast<geosend::WaitClock::duration>(std::chrono::duration<double>(seconds));
  }
  void advanceTo(geosend::Deadline moment) {
    if (moment > now_) now_ = moment;
  }
  // Seconds since the clock was made.
  double elapsed() const { return std::chrono::duration<double>(now_ - geosend::Deadline{}).count(); }

  // When set, the time of day gives these readings instead.
  std::function<float()> readings;

 private:
  double startOfDay_;
  geosend::Deadline now_{};
};

}  // namespace geosend_testing
