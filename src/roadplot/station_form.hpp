// Stations read back from their text form, as ROUTEGEN writes them into the
// descriptions of the points it stakes ("12+34.56\Rt5.00").
#pragma once

#include <optional>
#include <string_view>

namespace roadplot {

// A station in the project's form: hundreds, "+" (or "-" after a leading
// "-"), two digits and a fraction: "12+34.56" is 1234.56, "-0-05.00" is -5.
std::optional<double> stationFromText(std::string_view text);

// The station of a staked point's description: a station text directly
// followed by "\Rt" or "\Lt" and the offset's digits (which the coordinate
// file may have cut short).
std::optional<double> stakedStation(std::string_view description);

}  // namespace roadplot
