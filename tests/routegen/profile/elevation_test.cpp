// Elevations, grades and the vertical-curve flag along the profile.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "routegen/profile/elevation.hpp"
#include "routegen/profile/entry_tables.hpp"

namespace routegen {
namespace {

using profile_testing::Entry;
using profile_testing::fillTable;

struct StationCase {
  double station;
  std::optional<double> elevation;
  double grade;
  bool onCurve;
};

class ProfileElevation : public ::testing::Test {
 protected:
  void useProfile(const std::vector<Entry>& entries) {
    fillTable(profile.row, entries);
    profile.count = static_cast<int>(entries.size());
    memory = GradeLineMemory{};
  }
  void SetUp() override { useProfile(profile_testing::crestProfile); }

  // Every lookup of a test remembers its grade line for the next, as a walk's do.
  Elevation at(double s, int searchFrom = 1) const {
    return elevationAt(profile, superelevation, vertical, s, searchFrom, memory);
  }

  // Runs the cases one after the other, in an order that jumps back and
  // forth, so that anything wrongly kept from the lookup before would show up.
  void expectStations(const std::vector<StationCase>& cases) const {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "station " << c.station);
      const Elevation e = at(c.station);
      ASSERT_EQ(e.elevation.has_value(), c.elevation.has_value());
      if (c.elevation) {
        EXPECT_NEAR(*e.elevation, *c.elevation, 1e-9);
      }
      EXPECT_NEAR(e.grade, c.grade, 1e-12);
      EXPECT_EQ(e.onVerticalCurve, c.onCurve);
    }
  }

  ProfileTable profile;
  SuperelevationTables superelevation;
  std::optional<VerticalOffset> vertical = VerticalOffset{};
  mutable GradeLineMemory memory;
};

TEST_F(ProfileElevation, GradesAndCrestCurve) {
  expectStations({
                            {200, 102.00, 0.01, false},
                            {450, 104.375, 0.005, true},
                            {400, 104.00, 0.01, false},     // the BVC: straight grade before the curve
                            {500, 104.50, 0.0, true},       // the PVI: E - (g1 - g2) L / 8
                            {1000.0001, std::nullopt, 0.0, false},
                            {600, 104.00, -0.01, true},     // the EVC: still the curve
                            {-0.5, std::nullopt, 0.0, false},
                            {0, 100.00, 0.01, false},       // first and last PVI are inside
                            {800, 102.00, -0.01, false},
                            {1000, 100.00, -0.01, false},
                        });
}

TEST_F(ProfileElevation, VerticalDropUsesTheGradeEndingAtTheFirstEntry) {
  useProfile({{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}});
  expectStations({
                            {250, 102.5, 0.01, false},
                            {500, 105.0, 0.01, false},
                            {750, 101.5, -0.006, false},
                            {500.5, 102.997, -0.006, false},
                        });
}

TEST_F(ProfileElevation, FirstTwoEntriesAtOneStationGiveTheFirstElevation) {
  useProfile({{0, 100, 0}, {0, 101, 0}, {1000, 111, 0}});
  expectStations({{10, 101.1, 0.01, false}, {0, 100.0, 0.0, false}});
}

TEST_F(ProfileElevation, NoElevationsAndNoProfileGiveTheNoElevationValue) {
  vertical = std::nullopt;  // "No elevations"
  expectStations({{200, std::nullopt, 0.0, false}, {500, std::nullopt, 0.0, false}});
  vertical = VerticalOffset{0.0, false, 0.0, 0.15};
  profile.inUse = false;
  expectStations({{200, std::nullopt, 0.0, false}});
}

TEST_F(ProfileElevation, SlopeAndConstantTermsCountTheDistanceByItsSize) {
  vertical = VerticalOffset{-0.02, false, -3.6, 0.15};
  EXPECT_NEAR(*at(200).elevation, 102.078, 1e-9);
  EXPECT_EQ(at(200).crossSlope, -0.02);
  EXPECT_FALSE(at(1000.0001).elevation);  // no terms without an elevation
}

TEST_F(ProfileElevation, SuperelevationRateBecomesTheCrossSlopeAtEveryStation) {
  fillTable(superelevation.right, {{0, 0.02, 1}, {2000, 0.04, 1}});
  superelevation.rightCount = 2;
  fillTable(superelevation.left, {{0, -0.05, 0}, {2000, -0.05, 0}});
  superelevation.leftCount = 2;
  superelevation.available = true;
  vertical = VerticalOffset{0.0, true, 3, 0.1};

  EXPECT_NEAR(*at(200).elevation, 102.0 + 3 * 0.022 + 0.1, 1e-9);
  EXPECT_NEAR(at(200).crossSlope, 0.022, 1e-15);
  EXPECT_FALSE(at(1000.0001).elevation);
  EXPECT_NEAR(at(1000.0001).crossSlope, 0.030000001, 1e-15);  // given although no elevation

  vertical->slopeDistance = 0;  // exactly 0 takes the left side, whose term is then 0
  EXPECT_NEAR(*at(200).elevation, 102.1, 1e-9);
  EXPECT_EQ(at(200).crossSlope, -0.05);

  vertical->superelevationSlope = false;  // the cross slope is left alone
  vertical->crossSlope = 0.5;
  vertical->slopeDistance = 2;
  EXPECT_NEAR(*at(200).elevation, 102.0 + 1.0 + 0.1, 1e-9);
  EXPECT_EQ(at(200).crossSlope, 0.5);
}

TEST_F(ProfileElevation, SearchFromALaterEntryIsHeldInsideTheTable) {
  struct Case {
    int searchFrom;
    double station;
    double elevation;
  };
  const std::vector<Case> cases = {
      {0, 0, 100.0},      // the search starts at entry 1, not at row 0
      {0, 200, 102.0},
      {1, 450, 104.375},
      {2, 600, 104.0},
      {2, 900, 101.0},
      {-8, 200, 102.0},
      {499, 900, 101.0},  // a start past the table is the last interval
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(at(c.station, c.searchFrom).elevation.value_or(-1), c.elevation, 1e-9)
        << "from " << c.searchFrom << " station " << c.station;
  }
}

TEST_F(ProfileElevation, SearchStartDecidesTheSideOfAVerticalDrop) {
  useProfile({{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}});
  EXPECT_NEAR(*at(500).elevation, 105.0, 1e-9);     // from entry 1: the grade ending at the drop
  EXPECT_NEAR(*at(500, 3).elevation, 103.0, 1e-9);  // from entry 3: the grade after it
  EXPECT_NEAR(*at(200, 3).elevation, 104.8, 1e-9);  // a later start never looks back
}

TEST_F(ProfileElevation, ProfileWithoutRecordedCountGivesNoElevation) {
  profile.count = 0;
  EXPECT_FALSE(at(200).elevation);
}

}  // namespace
}  // namespace routegen
