// Superelevation: the cross slope of each side of the road along it.
#pragma once

#include "routegen/profile/profile_table.hpp"

namespace console { class Console; }

namespace routegen {

struct SuperelevationTables {
  EntryTable right{};        // columns 1 station, 2 rate, 3 side value
  double left[tableRows][3]{};  // columns 1 station, 2 rate
  int rightCount = 0;
  int leftCount = 0;
  bool available = false;    // a superelevation file exists and was accepted
};

// Splits the loaded entries into the two sides, checks each side and shows
// its warning screen; clears available when neither side is usable.
void splitSuperelevation(console::Console& console, SuperelevationTables& tables);

// Rate at station s on the side chosen by the slope distance: right when it
// is greater than 0, left otherwise. 0 outside the side's entries.
double superelevationRate(const SuperelevationTables& tables, double slopeDistance, double s);

}  // namespace routegen
