// A PVI entry as the TDS exports walk the profile: its station, the length of
// its vertical curve, and the curve's beginning (BVC) and end (EVC).
#pragma once

#include <algorithm>

#include "routegen/profile/profile_table.hpp"

namespace routegen {

struct ProfileEntry {
  double station;
  double length;
  double bvc() const { return station - length / 2.0; }
  double evc() const { return station + length / 2.0; }
};

// Entry j of the profile table; a row past the end marker reads as it stands.
inline ProfileEntry profileEntry(const ProfileTable& profile, int j) {
  j = std::clamp(j, 0, tableRows - 1);
  return {profile.row[j][1], profile.row[j][3]};
}

}  // namespace routegen
