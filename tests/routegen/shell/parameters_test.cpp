// The vertical offset grammar and the run-parameter questions.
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

struct VerticalCase {
  const char* text;
  double horizontalOffset;
  const char* message;  // "" for a valid text
  double crossSlope;
  bool superelevation;
  double slopeDistance;
  double constant;
};

class VerticalOffset : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalOffset, GivesItsTermsOrItsMessage) {
  const VerticalCase& c = GetParam();
  FakeConsole screen;
  ProgramState state(screen);
  state.parameters.horizontalOffset = c.horizontalOffset;
  // A superelevation file with a right side only.
  state.road.superelevation.available = true;
  state.road.superelevation.rightCount = 2;
  EXPECT_EQ(routegen::interpretVerticalOffset(state.parameters, state.road.superelevation, c.text), c.message);
  if (std::string(c.message).empty()) {
    EXPECT_EQ(state.parameters.crossSlope, c.crossSlope);
    EXPECT_EQ(state.parameters.superelevationSlope, c.superelevation);
    EXPECT_EQ(state.parameters.slopeDistance, c.slopeDistance);
    EXPECT_EQ(state.parameters.verticalConstant, c.constant);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, VerticalOffset,
    ::testing::Values(VerticalCase{"2%", 10, "", 0.02, false, 10, 0},
                      VerticalCase{"-2%(12)0.5", 10, "", -0.02, false, 12, 0.5},
                      VerticalCase{"(5)", 10, "", 0, false, 5, 0},
                      VerticalCase{"0.5", 10, "", 0, false, 10, 0.5},
                      VerticalCase{"+%", 3, "", 0, false, 3, 0},
                      VerticalCase{"S(10)-0.2", 4, "", 0, true, 10, -0.2},
                      VerticalCase{"S", 0, "", 0, true, 0, 0},
                      VerticalCase{"S", -4, "No superelevations on the left side.", 0, true, -4, 0},
                      VerticalCase{"%5", 0, "%5 is an invalid vertical offset.", 0, false, 0, 0},
                      VerticalCase{"2..5%", 0, "2..5% is an invalid vertical offset.", 0, false, 0, 0},
                      VerticalCase{"()", 0, "() is an invalid vertical offset.", 0, false, 0, 0},
                      VerticalCase{"(5", 0, "(5 is an invalid vertical offset.", 0, false, 0, 0},
                      VerticalCase{"2%x", 0, "2%x is an invalid vertical offset.", 0, false, 0, 0},
                      VerticalCase{"2%(1e999)", 0, "2%(1e999) is an invalid vertical offset.", 0, false, 0, 0}));

// Every number the grammar reads (the percentage, the bracketed slope
// distance, the vertical constant, each number of an expression) is refused
// when it overflows a double; 308 digits still fit.
TEST(VerticalOffset, NumbersThatOverflowADoubleAreRefused) {
  const std::string overflowing(400, '9');
  const std::string fitting(308, '9');
  struct Case { std::string text; bool valid; };
  const std::vector<Case> cases = {
      {overflowing + "%", false},         {"-" + overflowing + "%", false},
      {"." + overflowing + "%", true},    {"0." + overflowing + "%(5)", true},
      {overflowing + ".5%", false},       {"2%(" + overflowing + ")", false},
      {"2%(1/" + overflowing + ")", false}, {"2%" + overflowing, false},
      {"2%1/" + overflowing, false},      {"(5)" + overflowing + "*0", false},
      {"S(" + overflowing + ")", false},  {"S" + overflowing, false},
      {"2%" + fitting + "-" + fitting, true}, {fitting + "%", true},
      {"2%" + fitting + "*10", false},    // the value overflows
  };
  for (const Case& c : cases) {
    FakeConsole screen;
    ProgramState state(screen);
    state.parameters.horizontalOffset = 10;
    state.road.superelevation.available = true;
    state.road.superelevation.rightCount = 2;
    const std::string message = routegen::interpretVerticalOffset(state.parameters, state.road.superelevation, c.text);
    EXPECT_EQ(message, c.valid ? "" : c.text + " is an invalid vertical offset.") << c.text.substr(0, 12);
    if (!c.valid) continue;
    EXPECT_TRUE(std::isfinite(state.parameters.crossSlope)) << c.text.substr(0, 12);
    EXPECT_TRUE(std::isfinite(state.parameters.slopeDistance)) << c.text.substr(0, 12);
    EXPECT_TRUE(std::isfinite(state.parameters.verticalConstant)) << c.text.substr(0, 12);
  }
}

TEST(VerticalOffsetQuestion, WithoutASuperelevationFileTheSFormIsRefused) {
  FakeConsole screen("S\n\n");
  ProgramState state(screen);
  routegen::askVerticalOffset(state);
  EXPECT_EQ(screen.transcript(),
            "\fInput vertical offset >\n(default = 0)\n\nS\n"
            "\f\aNo valid superelevation file was found.\n\nInput vertical offset >\n(default = 0)\n\n\n");
  EXPECT_EQ(state.parameters.verticalOffsetText, "0");
  EXPECT_FALSE(state.parameters.superelevationSlope);
}

TEST(VerticalOffsetQuestion, ARefusedTextLeavesTheAcceptedTermsInForce) {
  FakeConsole screen("2%(6)0.25\n%5\nno\n");
  ProgramState state(screen);
  state.parameters.horizontalOffset = 10;
  routegen::askVerticalOffset(state);
  EXPECT_EQ(state.parameters.verticalOffsetText, "2%(6)0.25");
  routegen::askVerticalOffset(state);  // "%5" refused, then "no"
  EXPECT_EQ(state.parameters.verticalOffsetText, "No elevations");
  EXPECT_EQ(state.parameters.crossSlope, 0.02);
  EXPECT_EQ(state.parameters.slopeDistance, 6);
  EXPECT_EQ(state.parameters.verticalConstant, 0.25);
}

TEST(HorizontalOffsetQuestion, KeepsTheTextAsTypedAndRefusesBadOnes) {
  FakeConsole screen("12,5\n   \n10 + 2.5\n");
  ProgramState state(screen);
  routegen::askHorizontalOffset(state);
  EXPECT_EQ(state.parameters.horizontalOffset, 12.5);
  EXPECT_EQ(state.parameters.horizontalOffsetText, "10 + 2.5");
  EXPECT_NE(screen.transcript().find("\a\f12,5 is an invalid horizontal offset.\n\n"), std::string::npos);
  EXPECT_NE(screen.transcript().find("\a\f    is an invalid horizontal offset.\n\n"), std::string::npos);
}

TEST(ParametersMenu, AChangedHorizontalOffsetCarriesTheSlopeDistance) {
  FakeConsole screen("h-10\ne");
  ProgramState state(screen);
  state.parameters.horizontalOffset = 10;
  state.parameters.horizontalOffsetText = "10";
  state.parameters.verticalOffsetText = "2%";
  state.parameters.slopeDistance = 10;
  state.parameters.crossSlope = 0.02;
  routegen::parametersMenu(state);
  EXPECT_EQ(state.parameters.slopeDistance, -10);
  EXPECT_EQ(state.parameters.crossSlope, 0.02);
}

TEST(ParametersMenu, WarnsWhenTheSFormLandsOnASideWithoutEntries) {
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
