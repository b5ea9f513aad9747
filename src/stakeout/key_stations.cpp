/*
 * Builds an ordered map from station to name, first from the baseline's elements and then from the
 * profile's vertical curves. Every name goes in through one helper, which joins names that fall on
 * the same station. Lookups and joins both need exactly equal doubles, so callers must pass
 * stations computed the same way.
 */
#include "stakeout/key_stations.hpp"

#include "routegen/alignment/element.hpp"

namespace stakeout {
namespace {

void add(KeyStations& keys, double station, const std::string& name) {
  // try_emplace keeps the name already there, and a different one is appended: "PT" followed by
  // "BVC" gives "PT/BVC".
  auto [at, added] = keys.try_emplace(station, name);
  if (!added && at->second != name) at->second += "/" + name;
}

// The name of the junction where element `after` begins.
std::string junctionName(const routegen::BaselineElement& before, const routegen::BaselineElement& after) {
  if (before.isCurve() && after.isCurve()) return before.curve.side == after.curve.side ? "PCC" : "PRC";
  if (before.isCurve()) return "PT";
  if (after.isCurve()) return "PC";
  return routegen::smoothJunction(before, after) ? "POT" : "angle point";
}

}  // namespace

KeyStations elementEnds(const std::vector<routegen::BaselineElement>& elements) {
  KeyStations keys;
  if (elements.empty()) return keys;
  add(keys, elements.front().startStation, elements.front().isCurve() ? "POB/PC" : "POB");
  for (std::size_t i = 1; i < elements.size(); ++i) {
    add(keys, elements[i].startStation, junctionName(elements[i - 1], elements[i]));
  }
  add(keys, elements.back().endStation, elements.back().isCurve() ? "PT/POE" : "POE");
  return keys;
}

KeyStations verticalCurveStations(const routegen::ProfileTable& profile) {
  KeyStations keys;
  if (!profile.inUse) return keys;
  const int n = profile.usableCount();
  // The first and last rows are left out because a curve needs a grade on both sides.
  for (int k = 2; k < n; ++k) {
    const routegen::ProfileRow& before = profile.rowAt(k - 1);
    const routegen::ProfileRow& pvi = profile.rowAt(k);
    const routegen::ProfileRow& after = profile.rowAt(k + 1);
    if (pvi.curveLength == 0) continue;
    add(keys, pvi.bvc(), "BVC");
    add(keys, pvi.station, "PVI");
    add(keys, pvi.evc(), "EVC");
    // Where the curve's grade, g1 + (g2 - g1) x / L, is level.
    const double g1 = (pvi.elevation - before.elevation) / (pvi.station - before.station);
    const double g2 = (after.elevation - pvi.elevation) / (after.station - pvi.station);
    // Grades of opposite sign keep the divisor from being 0 and the point inside the curve: g1
    // 0.02, g2 -0.03 and length 200 put a high point 80 past the BVC.
    if ((g1 > 0 && g2 < 0) || (g1 < 0 && g2 > 0)) {
      add(keys, pvi.bvc() + g1 * pvi.curveLength / (g1 - g2), g1 > 0 ? "high point" : "low point");
    }
  }
  return keys;
}

KeyStations keyStationsOf(const routegen::Road& road, const std::vector<routegen::BaselineElement>& elements) {
  KeyStations keys = elementEnds(elements);
  for (const auto& [station, name] : verticalCurveStations(road.profile)) add(keys, station, name);
  return keys;
}

std::string kindAt(const KeyStations& keys, double station) {
  const auto found = keys.find(station);
  return found == keys.end() ? "interval" : found->second;
}

}  // namespace stakeout
