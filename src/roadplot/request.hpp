// What the command line asks roadplot to draw, checked before any file is
// read: wrong usage is a cli::UsageError.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/cli/arguments.hpp"

namespace roadplot {

enum class PointChoice { staked, all, none };

struct PlotRequest {
  std::string job;                // the coordinate file
  std::int64_t firstLine = 1;     // of the sequence file
  std::int64_t lastLine = 1;
  double startStation = 0.0;
  std::optional<std::string> pvi;
  PointChoice points = PointChoice::staked;
  double exaggeration = 10.0;
  std::optional<std::string> unit;    // the coordinates' linear unit, by its LandXML name
  std::optional<std::string> output;  // none: standard output
};

inline constexpr std::array<cli::Option, 7> plotOptions{{{"--lines", true},
                                                             {"--station", true},
                                                             {"--pvi", true},
                                                             {"--points", true},
                                                             {"--exaggeration", true},
                                                             {"--unit", true},
                                                             {"-o", true}}};

PlotRequest requestOf(const cli::Arguments& arguments);

// "FIRST-LAST" or a single line "N", lines counted from 1.
std::optional<std::pair<std::int64_t, std::int64_t>> lineRange(std::string_view text);

}  // namespace roadplot
