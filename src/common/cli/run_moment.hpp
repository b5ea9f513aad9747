// The moment a tool's run stamps on what it writes (an export's date, a
// drawing's title block). SOURCE_DATE_EPOCH (seconds since 1970, as
// reproducible builds set it) fixes the moment, in UTC, so that the same job
// gives the same bytes on every machine; without it the moment is now, in
// local time.
#pragma once

#include <string>

namespace cli {

struct RunMoment {
  std::string date;  // "2026-01-01"
  std::string time;  // "12:00:00"
};

// A SOURCE_DATE_EPOCH that is not a count of seconds, or one out of the
// calendar's range, is a Failure naming it.
RunMoment runMoment();

}  // namespace cli
