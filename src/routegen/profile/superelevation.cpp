// Superelevation: the loaded entries split into the right and left sides of
// the road, each side checked once, and the rate of a side at a station by
// straight-line interpolation between its entries.
#include "routegen/profile/superelevation.hpp"

#include <algorithm>
#include <string>

#include "common/console/console.hpp"
#include "common/console/dialogue.hpp"
#include "common/text/text_forms.hpp"

namespace routegen {

namespace {

struct SideTexts {
  const char* tooFew;
  const char* consequence;
};

constexpr SideTexts rightTexts{"Right side has fewer than two superelevation entries.",
                               "No superelevations will be computed for the right side."};
constexpr SideTexts leftTexts{"Left side has fewer than two superelevation entries.",
                              "No superelevations will be computed for the left side."};

void showWarning(console::Console& console, const std::string& reason, const SideTexts& side) {
  console.clearScreen();
  console.soundBell();
  console.showLine("");
  console.showLine("WARNING!");
  console.showLine(reason);
  console.showLine(side.consequence);
  console::touchAnyKey(console);
}

// Checks one side (rows of station, rate); a side that cannot be used gets
// count 0 after its warning.
template <typename Row>
void checkSide(console::Console& console, const Row* table, int& count, const SideTexts& side) {
  if (count < 2) {
    showWarning(console, side.tooFew, side);
    count = 0;
    return;
  }
  for (int v = 2; v <= count; ++v) {
    if (table[v][1] < table[v - 1][1]) {
      showWarning(console, "Stations " + text::stationText(table[v][1]) + " and " +
                               text::stationText(table[v - 1][1]) + " are out of order.",
                  side);
      count = 0;
      return;
    }
  }
}

// Rate at s on one side of m entries; 0 outside them.
template <typename Row>
double rateOnSide(const Row* table, int m, double s) {
  m = std::clamp(m, 0, maxEntries);
  if (m == 0 || s < table[1][1] || s > table[m][1]) return 0.0;
  if (m == 1) return table[1][2];  // s is the one entry's station
  int j = 2;
  while (j < m && table[j][1] < s) ++j;
  if (table[j - 1][1] == table[j][1]) return table[j][2];
  const double slope = (table[j][2] - table[j - 1][2]) / (table[j][1] - table[j - 1][1]);
  return slope * (s - table[j - 1][1]) + table[j - 1][2];
}

}  // namespace

void splitSuperelevation(console::Console& console, SuperelevationTables& tables) {
  int r = 0;
  int l = 0;
  // Right-side entries move up within the same table: r never exceeds p.
  for (int p = 1; p != tableRows - 1 && tables.right[p][1] != endMarker; ++p) {
    if (tables.right[p][3] < 0) {
      ++l;
      tables.left[l][1] = tables.right[p][1];
      tables.left[l][2] = tables.right[p][2];
    } else {
      ++r;
      for (int j = 1; j <= 3; ++j) tables.right[r][j] = tables.right[p][j];
    }
  }
  tables.right[r + 1][1] = endMarker;
  tables.left[l + 1][1] = endMarker;
  tables.rightCount = r;
  tables.leftCount = l;
  checkSide(console, tables.right, tables.rightCount, rightTexts);
  checkSide(console, tables.left, tables.leftCount, leftTexts);
  if (tables.rightCount == 0 && tables.leftCount == 0) tables.available = false;
}

double superelevationRate(const SuperelevationTables& tables, double slopeDistance, double s) {
  if (slopeDistance > 0) return rateOnSide(tables.right, tables.rightCount, s);
  return rateOnSide(tables.left, tables.leftCount, s);
}

}  // namespace routegen
