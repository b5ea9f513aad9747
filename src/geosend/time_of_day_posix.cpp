/*
 * Sums the local hour, minute, second and nanosecond part into seconds since midnight, which
 * tickedTimeOfDay then steps down.
 */
#include "geosend/time_of_day.hpp"

#include <ctime>

namespace geosend {

float timeOfDay() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return tickedTimeOfDay(seconds);
}

}  // namespace geosend
