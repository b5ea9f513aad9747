/*
 * Takes one moment, from SOURCE_DATE_EPOCH or the clock, and formats it as a date and a time. Both
 * texts come from the same reading, so they cannot fall on different sides of midnight.
 */
#include "common/cli/run_moment.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/cli/tool.hpp"

namespace cli {

RunMoment runMoment() {
  std::time_t moment = std::time(nullptr);
  bool fixed = false;
  // A variable that is set but empty counts as not set.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [stop, error] = std::from_chars(epoch, end, seconds);
    // The whole text must be the number: "12s" stops before the end and is refused, as is a count
    // too large for long long.
    if (error != std::errc{} || stop != end || seconds < 0) {
      throw Failure{"SOURCE_DATE_EPOCH", "not a count of seconds since 1970: \"" + std::string(epoch) + "\""};
    }
    moment = static_cast<std::time_t>(seconds);
    fixed = true;
  }
  // One thread: the shared result of localtime and gmtime is safe here.
  const std::tm* when = fixed ? std::gmtime(&moment) : std::localtime(&moment);
  if (when == nullptr) throw Failure{"SOURCE_DATE_EPOCH", "out of range"};
  char date[16], time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", when);
  std::strftime(time, sizeof time, "%H:%M:%S", when);
  return {date, time};
}

}  // namespace cli
