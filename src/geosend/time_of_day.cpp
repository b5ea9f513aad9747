#include "geosend/time_of_day.hpp"

#include <cmath>
#include <ctime>

namespace geosend {

float tickedTimeOfDay(double secondsSinceMidnight) {
  long long ticks = static_cast<long long>(std::floor(secondsSinceMidnight * ticksPerSecond));
  // ticks / 18.2 s in whole hundredths, counted exactly in integers.
  long long hundredths = ticks * 1000 / 182;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

float timeOfDay() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return tickedTimeOfDay(seconds);
}

}  // namespace geosend
