// The stations of a road that have a name: the ends of the baseline's
// elements (POB, PC, PT, PCC, PRC, angle point, POE) and, with a profile, the
// BVC, PVI and EVC of every vertical curve and its high or low point.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "routegen/alignment/element.hpp"
#include "routegen/alignment/road.hpp"

namespace stakeout {

// Station to what it is; a station that is two things has both, joined by
// "/" ("PT/BVC").
using KeyStations = std::map<double, std::string>;

// The element ends, the stations exactly as staking counts them. A
// junction of two tangents in one direction (within a second of arc) is a
// "POT", one with a deflection an "angle point".
KeyStations elementEnds(const std::vector<routegen::BaselineElement>& elements);

// The vertical curves' stations; none without a profile.
KeyStations verticalCurveStations(const routegen::ProfileTable& profile);

// Both together.
KeyStations keyStationsOf(const routegen::Road& road, const std::vector<routegen::BaselineElement>& elements);

// What the point at the station is: its name, or "interval".
std::string kindAt(const KeyStations& keys, double station);

}  // namespace stakeout
