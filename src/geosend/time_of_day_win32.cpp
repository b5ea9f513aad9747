/*
 * Sums the local wall clock, to the millisecond, into seconds since midnight for tickedTimeOfDay.
 */
#include "geosend/time_of_day.hpp"

#include <windows.h>

namespace geosend {

float timeOfDay() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  double seconds = local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + local.wMilliseconds / 1e3;
  return tickedTimeOfDay(seconds);
}

}  // namespace geosend
