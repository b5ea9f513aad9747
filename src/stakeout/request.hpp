// What the command line asks of stakeout, checked before any file is read:
// wrong usage is a cli::UsageError.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cli/arguments.hpp"

namespace stakeout {

// The job as roadplot and landxml export name it: the coordinate file, the
// sequence lines of the baseline, the start station and the profile.
struct JobRequest {
  std::string coordinateFile;
  std::int64_t firstLine = 1;
  std::int64_t lastLine = 1;
  double startStation = 0.0;
  std::optional<std::string> pvi;
};

// One --offset H[:V]: the horizontal offset as typed and its value, and the
// vertical offset as ROUTEGEN keeps it (blanks removed, upper case, or "No
// elevations"); "0" when none is given.
struct OffsetRequest {
  std::string horizontalText;
  double horizontal = 0.0;
  std::string vertical = "0";
};

struct StakeRequest {
  JobRequest job;
  std::optional<double> from;  // none: the start station
  std::optional<double> to;    // none: the end of the baseline
  double every = 0.0;          // 0: the element ends only, as ROUTEGEN's interval 0
  std::string everyText = "0";  // as typed
  std::vector<OffsetRequest> offsets;
  bool keyStations = false;
  std::optional<std::int64_t> firstPoint;
  bool allowGap = false;
  std::optional<std::string> sheet;
  bool dryRun = false;
};

struct CheckRequest {
  JobRequest job;
  std::string vertical = "0";
  std::string measured;  // the CSV file; "-" for standard input
  bool penzd = false;    // easting before northing
  double tolerance = 0.02;
  std::optional<std::string> report;
};

struct StationRequest {
  JobRequest job;
  std::string vertical = "0";
  double northing = 0.0;
  double easting = 0.0;
  std::optional<double> elevation;
};

inline constexpr std::array<cli::Option, 12> stakeOptions{{{"--lines", true},
                                                           {"--station", true},
                                                           {"--pvi", true},
                                                           {"--from", true},
                                                           {"--to", true},
                                                           {"--every", true},
                                                           {"--offset", true, true},
                                                           {"--key-stations", false},
                                                           {"--first-point", true},
                                                           {"--allow-gap", false},
                                                           {"--sheet", true},
                                                           {"--dry-run", false}}};

inline constexpr std::array<cli::Option, 7> checkOptions{{{"--lines", true},
                                                          {"--station", true},
                                                          {"--pvi", true},
                                                          {"--vertical", true},
                                                          {"--order", true},
                                                          {"--tolerance", true},
                                                          {"-o", true}}};

inline constexpr std::array<cli::Option, 5> stationOptions{
    {{"--lines", true}, {"--station", true}, {"--pvi", true}, {"--vertical", true}, {"--at", true}}};

// A vertical offset in ROUTEGEN's grammar, in the form ROUTEGEN keeps it; a
// text that is none is a UsageError naming the option.
std::string verticalOffsetOf(const std::string& typed, const std::string& option);

// "H" or "H:V": the horizontal offset as an offset expression, the vertical
// offset as verticalOffsetOf takes it.
OffsetRequest offsetOf(const std::string& typed);

StakeRequest stakeRequestOf(const cli::Arguments& arguments);
CheckRequest checkRequestOf(const cli::Arguments& arguments);
StationRequest stationRequestOf(const cli::Arguments& arguments);

}  // namespace stakeout
