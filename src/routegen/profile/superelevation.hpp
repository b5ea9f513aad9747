// Superelevation: the cross slope of each side of the road along it.
#pragma once

#include <string>
#include <vector>

#include "routegen/profile/profile_table.hpp"

namespace routegen {

struct SuperelevationTables {
  EntryTable<SuperelevationRow> right{};  // as loaded, then the right side's entries
  EntryTable<SuperelevationRow> left{};   // the left side's stations and rates
  int rightCount = 0;
  int leftCount = 0;
  bool available = false;    // a superelevation file exists and was accepted
};

// Why a side of the superelevation file gives no superelevations.
struct SuperelevationWarning {
  std::string reason;
  std::string consequence;
};

// Splits the loaded entries into the two sides and checks each side; a side
// that cannot be used gets count 0 and a warning. Clears available when
// neither side is usable.
std::vector<SuperelevationWarning> splitSuperelevation(SuperelevationTables& tables);

// Rate at station s on the side chosen by the slope distance: right when it
// is greater than 0, left otherwise. 0 outside the side's entries.
double superelevationRate(const SuperelevationTables& tables, double slopeDistance, double s);

}  // namespace routegen
