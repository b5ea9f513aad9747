// Superelevation: the loaded entries split into the right and left sides of
// the road, each side checked once, and the rate of a side at a station by
// straight-line interpolation between its entries.
#include "routegen/profile/superelevation.hpp"

#include <algorithm>
#include <optional>

#include "common/text/text_forms.hpp"

namespace routegen {

namespace {

using Side = EntryTable<SuperelevationRow>;

struct SideTexts {
  const char* tooFew;
  const char* consequence;
};

constexpr SideTexts rightTexts{"Right side has fewer than two superelevation entries.",
                               "No superelevations will be computed for the right side."};
constexpr SideTexts leftTexts{"Left side has fewer than two superelevation entries.",
                              "No superelevations will be computed for the left side."};

const SuperelevationRow& entry(const Side& table, int i) { return table[static_cast<std::size_t>(i)]; }

// Why one side of count entries cannot be used, if it cannot.
std::optional<std::string> sideFault(const Side& table, int count, const SideTexts& texts) {
  if (count < 2) return texts.tooFew;
  for (int v = 2; v <= count; ++v) {
    if (entry(table, v).station < entry(table, v - 1).station) {
      return "Stations " + text::stationText(entry(table, v).station) + " and " +
             text::stationText(entry(table, v - 1).station) + " are out of order.";
    }
  }
  return std::nullopt;
}

// Checks one side; a side that cannot be used gets count 0 and its warning.
void checkSide(const Side& table, int& count, const SideTexts& texts, std::vector<SuperelevationWarning>& warnings) {
  if (auto fault = sideFault(table, count, texts)) {
    warnings.push_back({*fault, texts.consequence});
    count = 0;
  }
}

// Rate at s on one side of m entries; 0 outside them.
double rateOnSide(const Side& table, int m, double s) {
  m = std::clamp(m, 0, maxEntries);
  if (m == 0 || s < entry(table, 1).station || s > entry(table, m).station) return 0.0;
  if (m == 1) return entry(table, 1).rate;  // s is the one entry's station
  int j = 2;
  while (j < m && entry(table, j).station < s) ++j;
  const SuperelevationRow& before = entry(table, j - 1);
  const SuperelevationRow& after = entry(table, j);
  if (before.station == after.station) return after.rate;
  const double slope = (after.rate - before.rate) / (after.station - before.station);
  return slope * (s - before.station) + before.rate;
}

}  // namespace

std::vector<SuperelevationWarning> splitSuperelevation(SuperelevationTables& tables) {
  std::size_t r = 0;
  std::size_t l = 0;
  // Right-side entries move up within the same table: r never exceeds p.
  for (std::size_t p = 1; p != tableRows - 1 && tables.right[p].station != endMarker; ++p) {
    if (tables.right[p].side < 0) {
      ++l;
      tables.left[l].station = tables.right[p].station;
      tables.left[l].rate = tables.right[p].rate;
    } else {
      ++r;
      tables.right[r] = tables.right[p];
    }
  }
  tables.right[r + 1].station = endMarker;
  tables.left[l + 1].station = endMarker;
  tables.rightCount = static_cast<int>(r);
  tables.leftCount = static_cast<int>(l);
  std::vector<SuperelevationWarning> warnings;
  checkSide(tables.right, tables.rightCount, rightTexts, warnings);
  checkSide(tables.left, tables.leftCount, leftTexts, warnings);
  if (tables.rightCount == 0 && tables.leftCount == 0) tables.available = false;
  return warnings;
}

double superelevationRate(const SuperelevationTables& tables, double slopeDistance, double s) {
  if (slopeDistance > 0) return rateOnSide(tables.right, tables.rightCount, s);
  return rateOnSide(tables.left, tables.leftCount, s);
}

}  // namespace routegen
