// The run-parameter questions and the PARAMETERS MENU.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "routegen/shell/parameters.hpp"
#include "routegen/shell/program_state.hpp"
#include "support/fake_console.hpp"

namespace {

using routegen::ProgramState;
using testing_support::FakeConsole;

TEST(VerticalOffsetQuestion, WithoutASuperelevationFileTheSFormIsRefused) {
  // S is refused because the state holds no superelevation, and the question comes back. The empty
  // second line then takes the default of 0, which still gives an elevation, with the constant
  // form instead of the superelevation slope.
  FakeConsole screen("S\n\n");
  ProgramState state(screen);
  routegen::askVerticalOffset(state);
  EXPECT_EQ(screen.transcript(),
            "\fInput vertical offset >\n(default = 0)\n\nS\n"
            "\f\aNo valid superelevation file was found.\n\nInput vertical offset >\n(default = 0)\n\n\n");
  EXPECT_EQ(state.parameters.verticalOffsetText, "0");
  ASSERT_TRUE(state.parameters.offsets.vertical);
  EXPECT_FALSE(state.parameters.offsets.vertical->superelevationSlope);
}

TEST(VerticalOffsetQuestion, ARefusedTextLeavesTheAcceptedTermsInForce) {
  // Three questions share this input. The first takes the full text, the second refuses "%5" and
  // gets an empty line, the third refuses "%5" and gets "no".
  FakeConsole screen("2%(6)0.25\n%5\n\n%5\nno\n");
  ProgramState state(screen);
  // With 10 as the horizontal offset, a slope distance of 6 can only have come from the
  // parentheses in the text.
  state.parameters.offsets.horizontal = 10;
  routegen::askVerticalOffset(state);
  EXPECT_EQ(state.parameters.verticalOffsetText, "2%(6)0.25");
  routegen::askVerticalOffset(state);  // "%5" refused, then the default
  EXPECT_EQ(state.parameters.verticalOffsetText, "2%(6)0.25");
  ASSERT_TRUE(state.parameters.offsets.vertical);
  EXPECT_EQ(state.parameters.offsets.vertical->crossSlope, 0.02);
  EXPECT_EQ(state.parameters.offsets.vertical->slopeDistance, 6);
  EXPECT_EQ(state.parameters.offsets.vertical->constant, 0.25);
  routegen::askVerticalOffset(state);  // "%5" refused, then "no"
  // Declining elevations stores a fixed wording instead of the typed "no" and empties the vertical
  // offset.
  EXPECT_EQ(state.parameters.verticalOffsetText, "No elevations");
  EXPECT_FALSE(state.parameters.offsets.vertical);
}

TEST(HorizontalOffsetQuestion, KeepsTheTextAsTypedAndRefusesBadOnes) {
  // A decimal comma and a line of blanks are both refused, the blanks being echoed as typed. The
  // sum is evaluated to 12.5, but its text is kept with its spaces.
  FakeConsole screen("12,5\n   \n10 + 2.5\n");
  ProgramState state(screen);
  routegen::askHorizontalOffset(state);
  EXPECT_EQ(state.parameters.offsets.horizontal, 12.5);
  EXPECT_EQ(state.parameters.horizontalOffsetText, "10 + 2.5");
  EXPECT_NE(screen.transcript().find("\a\f12,5 is an invalid horizontal offset.\n\n"), std::string::npos);
  EXPECT_NE(screen.transcript().find("\a\f    is an invalid horizontal offset.\n\n"), std::string::npos);
}

TEST(ParametersMenu, AChangedHorizontalOffsetCarriesTheSlopeDistance) {
  FakeConsole screen("h-10\ne");
  ProgramState state(screen);
  // The slope distance starts equal to the horizontal offset, and the text "2%" names no distance
  // of its own. Changing 10 to -10 must therefore move both; otherwise the slope would still be
  // applied over the old distance.
  state.parameters.offsets = {10, routegen::VerticalOffset{0.02, false, 10, 0}};
  state.parameters.horizontalOffsetText = "10";
  state.parameters.verticalOffsetText = "2%";
  routegen::parametersMenu(state);
  EXPECT_EQ(state.parameters.offsets.horizontal, -10);
  ASSERT_TRUE(state.parameters.offsets.vertical);
  EXPECT_EQ(state.parameters.offsets.vertical->slopeDistance, -10);
  EXPECT_EQ(state.parameters.offsets.vertical->crossSlope, 0.02);
}

TEST(ParametersMenu, WarnsWhenTheSFormLandsOnASideWithoutEntries) {
  // The offset -3 lies on the left, where the state has no entries although the right side has
  // two. The x answers the warning's wait for a key, and e then leaves the menu.
  FakeConsole screen("h-3\nxe");
  ProgramState state(screen);
  state.road.superelevation.available = true;
  state.road.superelevation.rightCount = 2;
  state.parameters.verticalOffsetText = "S";
  routegen::parametersMenu(state);
  EXPECT_NE(screen.transcript().find("\f\a\nWARNING!\nNo superelevations on the left side.\nTouch any key to continue.\n"),
            std::string::npos)
      << screen.transcript();
}

}  // namespace
