// The time of day as the line pacing reads it: seconds since local midnight
// in whole hundredths, advancing in steps of one clock tick (1/18.2 s), held
// in single precision.
#pragma once

namespace geosend {

// Clock ticks per second of the time of day.
inline constexpr double ticksPerSecond = 18.2;

// The time of day now, from the system's real-time clock in local time.
float timeOfDay();

// The time of day read at the given exact seconds since midnight: the last
// whole tick, then its whole hundredths.
float tickedTimeOfDay(double secondsSinceMidnight);

}  // namespace geosend
