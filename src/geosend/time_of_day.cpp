#include "geosend/time_of_day.hpp"

#include <cmath>

namespace geosend {

float tickedTimeOfDay(double secondsSinceMidnight) {
  long long ticks = static_cast<long long>(std::floor(secondsSinceMidnight * ticksPerSecond));
  // ticks / 18.2 s in whole hundredths, counted exactly in integers.
  long long hundredths = ticks * 1000 / 182;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace geosend
