// Elevations, grades and the vertical-curve flag along the profile.
#include <gtest/gtest.h>

#include <vector>

#include "routegen/profile/elevation.hpp"
#include "routegen/profile/entry_tables.hpp"
#include "routegen/shell/program_state.hpp"
#include "support/fake_console.hpp"

namespace routegen {
namespace {

using profile_testing::Entry;
using profile_testing::fillTable;

class ProfileElevation : public ::testing::Test {
 protected:
  void useProfile(const std::vector<Entry>& entries) {
    fillTable(state.profile.row, entries);
    state.profile.count = static_cast<int>(entries.size());
  }
  void SetUp() override { useProfile(profile_testing::crestProfile); }

  testing_support::FakeConsole screen;
  ProgramState state{screen};
};

struct StationCase {
  double station;
  double elevation;
  double grade;
  bool onCurve;
};

// Runs the cases one after the other on one state, so that a grade or flag
// left over from the call before shows up.
void expectStations(ProgramState& state, const std::vector<StationCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "station " << c.station);
    EXPECT_NEAR(profileElevation(state, c.station), c.elevation, 1e-9);
    EXPECT_NEAR(state.profile.currentGrade, c.grade, 1e-12);
    EXPECT_EQ(state.profile.onVerticalCurve, c.onCurve);
  }
}

TEST_F(ProfileElevation, GradesAndCrestCurve) {
  expectStations(state, {
                            {200, 102.00, 0.01, false},
                            {450, 104.375, 0.005, true},
                            {400, 104.00, 0.01, false},     // the BVC: straight grade before the curve
                            {500, 104.50, 0.0, true},       // the PVI: E - (g1 - g2) L / 8
                            {1000.0001, noElevation, 0.0, false},
                            {600, 104.00, -0.01, true},     // the EVC: still the curve
                            {-0.5, noElevation, 0.0, false},
                            {0, 100.00, 0.01, false},       // first and last PVI are inside
                            {800, 102.00, -0.01, false},
                            {1000, 100.00, -0.01, false},
                        });
}

TEST_F(ProfileElevation, VerticalDropUsesTheGradeEndingAtTheFirstEntry) {
  useProfile({{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}});
  expectStations(state, {
                            {250, 102.5, 0.01, false},
                            {500, 105.0, 0.01, false},
                            {750, 101.5, -0.006, false},
                            {500.5, 102.997, -0.006, false},
                        });
}

TEST_F(ProfileElevation, FirstTwoEntriesAtOneStationGiveTheFirstElevation) {
  useProfile({{0, 100, 0}, {0, 101, 0}, {1000, 111, 0}});
  expectStations(state, {{10, 101.1, 0.01, false}, {0, 100.0, 0.0, false}});
}

TEST_F(ProfileElevation, NoElevationsAndNoProfileGiveTheNoElevationValue) {
  state.parameters.verticalConstant = 0.15;
  state.parameters.verticalOffsetText = noElevations;
  expectStations(state, {{200, noElevation, 0.0, false}, {500, noElevation, 0.0, false}});
  state.parameters.verticalOffsetText = "0";
  state.profile.inUse = false;
  expectStations(state, {{200, noElevation, 0.0, false}});
}

TEST_F(ProfileElevation, SlopeAndConstantTermsCountTheDistanceByItsSize) {
  state.parameters.slopeDistance = -3.6;
  state.parameters.crossSlope = -0.02;
  state.parameters.verticalConstant = 0.15;
  EXPECT_NEAR(profileElevation(state, 200), 102.078, 1e-9);
  EXPECT_EQ(profileElevation(state, 1000.0001), noElevation);  // no terms without an elevation
}

TEST_F(ProfileElevation, SuperelevationRateBecomesTheCrossSlopeAtEveryStation) {
  fillTable(state.superelevation.right, {{0, 0.02, 1}, {2000, 0.04, 1}});
  state.superelevation.rightCount = 2;
  state.superelevation.left[1][1] = 0;
  state.superelevation.left[1][2] = -0.05;
  state.superelevation.left[2][1] = 2000;
  state.superelevation.left[2][2] = -0.05;
  state.superelevation.leftCount = 2;
  state.superelevation.available = true;
  RunParameters& run = state.parameters;
  run.superelevationSlope = true;
  run.slopeDistance = 3;
  run.verticalConstant = 0.1;

  EXPECT_NEAR(profileElevation(state, 200), 102.0 + 3 * 0.022 + 0.1, 1e-9);
  EXPECT_NEAR(run.crossSlope, 0.022, 1e-15);
  EXPECT_EQ(profileElevation(state, 1000.0001), noElevation);
  EXPECT_NEAR(run.crossSlope, 0.030000001, 1e-15);  // updated although no elevation

  run.slopeDistance = 0;  // exactly 0 takes the left side, whose term is then 0
  EXPECT_NEAR(profileElevation(state, 200), 102.1, 1e-9);
  EXPECT_EQ(run.crossSlope, -0.05);

  run.superelevationSlope = false;  // the cross slope is left alone
  run.crossSlope = 0.5;
  run.slopeDistance = 2;
  EXPECT_NEAR(profileElevation(state, 200), 102.0 + 1.0 + 0.1, 1e-9);
  EXPECT_EQ(run.crossSlope, 0.5);
}

TEST_F(ProfileElevation, OddPointsOfThePointListSearchFromBeforeTheCursor) {
  state.exports.pointListMode = true;
  state.traversal.mode = 'o';
  struct Case {
    int cursor;
    double station;
    double elevation;
  };
  const std::vector<Case> cases = {
      {1, 0, 100.0},      // the search starts at entry 1, not at row 0
      {1, 200, 102.0},
      {2, 450, 104.375},
      {3, 600, 104.0},
      {3, 900, 101.0},
      {0, 200, 102.0},
      {-7, 200, 102.0},
      {500, 900, 101.0},  // a cursor past the table starts at the last interval
  };
  for (const auto& c : cases) {
    state.profile.cursor = c.cursor;
    EXPECT_NEAR(profileElevation(state, c.station), c.elevation, 1e-9)
        << "cursor " << c.cursor << " station " << c.station;
  }
}

TEST_F(ProfileElevation, CursorIsIgnoredOutsideOddPointsOfThePointList) {
  state.profile.cursor = 3;  // past station 200
  state.traversal.mode = 'a';
  state.exports.pointListMode = true;
  EXPECT_NEAR(profileElevation(state, 200), 102.0, 1e-9);
  state.traversal.mode = 'o';
  state.exports.pointListMode = false;
  EXPECT_NEAR(profileElevation(state, 200), 102.0, 1e-9);
}

TEST_F(ProfileElevation, ProfileWithoutRecordedCountGivesNoElevation) {
  state.profile.count = 0;
  EXPECT_EQ(profileElevation(state, 200), noElevation);
}

}  // namespace
}  // namespace routegen
