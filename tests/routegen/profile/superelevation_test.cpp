// Superelevation: the split into sides with its warning screens, and the rate
// of a side at a station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/dialogue.hpp"
#include "routegen/profile/entry_tables.hpp"
#include "routegen/profile/superelevation.hpp"
#include "support/fake_console.hpp"

namespace routegen {
namespace {

using profile_testing::Entry;
using profile_testing::fillTable;

// Builds the text one warning leaves on the console. The reason comes in as a whole sentence; the
// side is named only in the consequence, so the two arguments have to agree.
std::string warning(const std::string& reason, const std::string& side) {
  return "\f\a\nWARNING!\n" + reason + "\nNo superelevations will be computed for the " + side +
         " side.\nTouch any key to continue.\n";
}
const std::string rightTooFew = warning("Right side has fewer than two superelevation entries.", "right");
const std::string leftTooFew = warning("Left side has fewer than two superelevation entries.", "left");

// Loaded entries split, the warnings shown as the start-up shows them, on a
// console that has keys for every warning.
struct Split {
  // The whole list goes into the right table, left entries included, because the split starts from
  // there and moves them out. The available flag is set beforehand, so a case that expects false
  // shows that the split itself cleared it.
  explicit Split(const std::vector<Entry>& entries) : screen("wxyz") {
    fillTable(tables.right, entries);
    tables.available = true;
    for (const auto& w : splitSuperelevation(tables)) console::showWarning(screen, {w.reason, w.consequence});
  }
  testing_support::FakeConsole screen;
  SuperelevationTables tables;
};

// Over 100 units of station the right side climbs by 0.08 and the left side falls by 0.04. Both
// start at -0.02, so a rate read inside the range tells which side was used.
const std::vector<Entry> bothSides = {{0, -0.02, 1}, {100, 0.06, 1}, {0, -0.02, -1}, {100, -0.06, -1}};

TEST(SplitSuperelevation, SidesKeepFileOrderWithMarkersAfterThem) {
  // The two sides are interleaved on purpose: the sign of the side value decides, so 0 and 3 go
  // right and -1 goes left, and each side keeps the order in which its rows came.
  Split split({{0, -0.02, 1}, {0, -0.02, -1}, {100, 0.06, 0}, {100, -0.06, -1}, {250, 0.01, 3}});
  const SuperelevationTables& t = split.tables;
  EXPECT_EQ(split.screen.transcript(), "");
  EXPECT_TRUE(t.available);
  ASSERT_EQ(t.rightCount, 3);  // a side value of 0 counts as the right side
  ASSERT_EQ(t.leftCount, 2);
  const Entry right[] = {{0, -0.02, 1}, {100, 0.06, 0}, {250, 0.01, 3}};
  // Table rows count from 1 and the expected array from 0. The side values 0 and 3 must come
  // through as loaded, not normalised to 1.
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(t.right[i].station, right[i - 1].station) << i;
    EXPECT_EQ(t.right[i].rate, right[i - 1].second) << i;
    EXPECT_EQ(t.right[i].side, right[i - 1].third) << i;
  }
  EXPECT_EQ(t.right[4].station, endMarker);
  EXPECT_EQ(t.left[1].station, 0.0);
  EXPECT_EQ(t.left[1].rate, -0.02);
  EXPECT_EQ(t.left[2].station, 100.0);
  EXPECT_EQ(t.left[2].rate, -0.06);
  EXPECT_EQ(t.left[3].station, endMarker);
  EXPECT_EQ(t.left[0].station, 0.0);  // row 0 is never written
}

TEST(SplitSuperelevation, WarningScreensForUnusableSides) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::string transcript;
    int rightCount;
    int leftCount;
    bool available;
  };
  // A refused side gets a count of 0, and available stays true as long as the other side can be
  // used. The message gives the lower station first, whatever the file order: 200 followed by 100
  // reads 1+00.00 and 2+00.00. For 50, 40, 30 just the first falling pair is reported. Two entries
  // at the same station are accepted.
  const std::vector<Case> cases = {
      {"one side only", {{0, -0.02, 1}, {100, 0.06, 1}}, leftTooFew, 2, 0, true},
      {"right out of order",
       {{0, 0.01, 1}, {200, 0.02, 1}, {100, 0.03, 1}, {0, -0.02, -1}, {100, -0.06, -1}},
       warning("Stations 1+00.00 and 2+00.00 are out of order.", "right"), 0, 2, true},
      {"left out of order, equal stations in order",
       {{0, 0.01, 1}, {0, 0.02, 1}, {50, -0.02, -1}, {40, -0.06, -1}, {30, -0.06, -1}},
       warning("Stations 0+40.00 and 0+50.00 are out of order.", "left"), 2, 0, true},
      {"one entry on each side", {{0, 0.01, 1}, {0, -0.02, -1}}, rightTooFew + leftTooFew, 0, 0, false},
      {"no entries at all", {}, rightTooFew + leftTooFew, 0, 0, false},
  };
  for (const auto& c : cases) {
    Split split(c.entries);
    // The whole transcript is compared, so with both sides unusable the right warning has to come
    // before the left one.
    EXPECT_EQ(split.screen.transcript(), c.transcript) << c.name;
    EXPECT_EQ(split.tables.rightCount, c.rightCount) << c.name;
    EXPECT_EQ(split.tables.leftCount, c.leftCount) << c.name;
    EXPECT_EQ(split.tables.available, c.available) << c.name;
  }
}

TEST(SplitSuperelevation, TableWithoutEndMarkerStopsAt199Entries) {
  SuperelevationTables tables;
  // Every row from 1 up gets a rising station and no end marker is left. The split must then stop
  // by itself: 199 entries are kept and row 200 receives the marker. The left side stays empty,
  // which accounts for the single warning.
  for (std::size_t i = 1; i < tableRows; ++i) {
    tables.right[i].station = static_cast<double>(i);
    tables.right[i].side = 1;
  }
  const auto warnings = splitSuperelevation(tables);
  EXPECT_EQ(tables.rightCount, 199);
  EXPECT_EQ(tables.right[200].station, endMarker);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].reason, "Left side has fewer than two superelevation entries.");
}

TEST(SuperelevationRate, InterpolatesOnTheSideChosenByTheSlopeDistance) {
  Split split(bothSides);
  struct Case {
    double slopeDistance;
    double station;
    double rate;
  };
  // At station 25 the right side gives -0.02 + 0.08 * 25 / 100 = 0.0 and the left side -0.02 -
  // 0.04 * 25 / 100 = -0.03. The first and last stations belong to the range; a thousandth beyond
  // them the rate is already 0.
  const std::vector<Case> cases = {
      {1, 25, 0.0},   {-1, 25, -0.03}, {0, 25, -0.03},  // slope distance 0 takes the left side
      {5, 0, -0.02},  {5, 100, 0.06},  {5, -0.001, 0.0},  // outside the entries: 0, not the nearest rate
      {5, 100.001, 0.0}, {-5, 100, -0.06}, {-5, 101, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(superelevationRate(split.tables, c.slopeDistance, c.station), c.rate, 1e-15)
        << "slope distance " << c.slopeDistance << " station " << c.station;
  }
}

TEST(SuperelevationRate, EqualStationPairs) {
  // Two entries at station 100 make the rate jump from 0.02 to 0.04. The stretch that ends at 100
  // answers for 100 itself, and the next stretch takes over just after it.
  Split inside({{0, 0.00, 1}, {100, 0.02, 1}, {100, 0.04, 1}, {200, 0.04, 1}, {0, 0, -1}, {1, 0, -1}});
  EXPECT_NEAR(superelevationRate(inside.tables, 1, 100), 0.02, 1e-15);  // the first of the pair
  EXPECT_NEAR(superelevationRate(inside.tables, 1, 100.0001), 0.04, 1e-15);
  EXPECT_NEAR(superelevationRate(inside.tables, 1, 50), 0.01, 1e-15);

  // Here the pair opens the table, so no stretch of any length ends at 100 and the rate comes from
  // the one that starts there. Halfway to 200 it is 0.04 + 0.02 / 2 = 0.05.
  Split first({{100, 0.02, 1}, {100, 0.04, 1}, {200, 0.06, 1}, {0, 0, -1}, {1, 0, -1}});
  EXPECT_NEAR(superelevationRate(first.tables, 1, 100), 0.04, 1e-15);  // the second of the pair
  EXPECT_NEAR(superelevationRate(first.tables, 1, 150), 0.05, 1e-15);
}

TEST(SuperelevationRate, UnusableSideGivesZero) {
  // The left side has no entries and yields 0, while the right side still interpolates: 0.02 +
  // 0.04 / 2 = 0.04.
  Split split({{0, 0.02, 1}, {100, 0.06, 1}});
  EXPECT_EQ(superelevationRate(split.tables, -1, 50), 0.0);
  EXPECT_NEAR(superelevationRate(split.tables, 1, 50), 0.04, 1e-15);
}

}  // namespace
}  // namespace routegen
