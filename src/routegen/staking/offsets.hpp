// The offsets of the points a run stakes: horizontal from the baseline, and
// vertical from the profile (none: the points get no elevation).
#pragma once

#include <optional>
#include <string>

#include "routegen/profile/elevation.hpp"
#include "routegen/profile/superelevation.hpp"

namespace routegen {

struct StakingOffsets {
  double horizontal = 0.0;  // negative to the left, positive to the right
  std::optional<VerticalOffset> vertical = VerticalOffset{};

  // The same offsets moved onto the baseline itself, at the plain profile
  // elevation: no horizontal offset, no cross slope (nor superelevation), no
  // constant; without elevations they stay without.
  StakingOffsets onBaseline() const {
    return {0.0, vertical ? std::optional<VerticalOffset>(VerticalOffset{}) : std::nullopt};
  }
};

// The text that asks for no elevations, shown as the vertical offset.
inline constexpr const char* noElevations = "No elevations";

// Reads a vertical offset text into the terms, for points at the horizontal
// offset: "S" (the superelevation of the offset's side), a percentage "2%",
// a bracketed slope distance "(12)" (the horizontal offset when there is
// none), then the constant. Returns the message: empty when the text is
// valid. A refused text may leave some of its terms read; the caller keeps
// the terms it had.
std::string interpretVerticalOffset(VerticalOffset& terms, double horizontal, const SuperelevationTables& tables,
                                    const std::string& typed);

// An offset expression that gives a usable distance: valid and not blank (an
// expression that overflows a double is not valid).
std::optional<double> offsetDistance(const std::string& text);

}  // namespace routegen
