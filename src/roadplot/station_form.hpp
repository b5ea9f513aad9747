// The stations of staked points, read back from the descriptions ROUTEGEN
// writes into them ("12+34.56\Rt5.00").
#pragma once

#include <optional>
#include <string_view>

namespace roadplot {

// The station of a staked point's description: a station text directly
// followed by "\Rt" or "\Lt" and the offset's digits (which the coordinate
// file may have cut short).
std::optional<double> stakedStation(std::string_view description);

}  // namespace roadplot
