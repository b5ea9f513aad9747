// The vertical offset grammar and the offsets on the baseline.
#include "routegen/staking/offsets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace routegen {
namespace {

// One row of the grammar table. The four fields after message are compared only when message is
// empty, so in a refused row their values are never looked at.
struct VerticalCase {
  const char* text;
  // Stands in as the slope distance when the text has no bracketed one: at offset 10, "2%" gives
  // 10 but "-2%(12)0.5" gives 12. Its sign also selects the side whose superelevations an S needs.
  double horizontalOffset;
  const char* message;  // "" for a valid text
  // A ratio, not the percentage typed: "2%" must give 0.02.
  double crossSlope;
  bool superelevation;
  double slopeDistance;
  double constant;
};

class VerticalOffsetGrammar : public ::testing::TestWithParam<VerticalCase> {};

// A superelevation file with a right side only.
SuperelevationTables rightSideOnly() {
  // The left side keeps its defaults, and the row with S at offset -4 depends on that for its
  // message.
  SuperelevationTables tables;
  tables.available = true;
  tables.rightCount = 2;
  return tables;
}

TEST_P(VerticalOffsetGrammar, GivesItsTermsOrItsMessage) {
  const VerticalCase& c = GetParam();
  VerticalOffset terms;
  EXPECT_EQ(interpretVerticalOffset(terms, c.horizontalOffset, rightSideOnly(), c.text), c.message);
  if (std::string(c.message).empty()) {
    EXPECT_EQ(terms.crossSlope, c.crossSlope);
    EXPECT_EQ(terms.superelevationSlope, c.superelevation);
    EXPECT_EQ(terms.slopeDistance, c.slopeDistance);
    EXPECT_EQ(terms.constant, c.constant);
  }
}

// A part left out has a default: "+%" gives slope 0, and a lone "0.5" is the constant, not a
// slope. S at offset 0 is accepted although only the right side has tables.
INSTANTIATE_TEST_SUITE_P(
    Grammar, VerticalOffsetGrammar,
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
TEST(VerticalOffsetGrammar, NumbersThatOverflowADoubleAreRefused) {
  // About 1e400, beyond the largest double of roughly 1.8e308; the 308 nines below come to about
  // 1e308.
  const std::string overflowing(400, '9');
  const std::string fitting(308, '9');
  struct Case { std::string text; bool valid; };
  // Digits after the decimal point only add precision, so 400 of them are valid. An overflowing
  // number is refused even where the arithmetic could hide it: 1 divided by infinity would give a
  // harmless 0. In the last row both numbers fit, but their product, about 1e309, does not.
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
    VerticalOffset terms;
    const std::string message = interpretVerticalOffset(terms, 10, rightSideOnly(), c.text);
    // The message quotes the whole text, while the failure label is cut to 12 characters because
    // most of these texts run to hundreds of digits.
    EXPECT_EQ(message, c.valid ? "" : c.text + " is an invalid vertical offset.") << c.text.substr(0, 12);
    if (!c.valid) continue;
    EXPECT_TRUE(std::isfinite(terms.crossSlope)) << c.text.substr(0, 12);
    EXPECT_TRUE(std::isfinite(terms.slopeDistance)) << c.text.substr(0, 12);
    EXPECT_TRUE(std::isfinite(terms.constant)) << c.text.substr(0, 12);
  }
}

TEST(StakingOffsets, OnTheBaselineKeepTheChoiceOfElevationsAlone) {
  const StakingOffsets run{-3.5, VerticalOffset{0.02, true, -3.5, 0.25}};
  const StakingOffsets baseline = run.onBaseline();
  EXPECT_EQ(baseline.horizontal, 0.0);
  // The vertical offset must stay present with its terms zeroed, and an absent one must stay
  // absent. The assertion also guards the dereferences that follow.
  ASSERT_TRUE(baseline.vertical);
  EXPECT_EQ(baseline.vertical->crossSlope, 0.0);
  EXPECT_FALSE(baseline.vertical->superelevationSlope);
  EXPECT_EQ(baseline.vertical->slopeDistance, 0.0);
  EXPECT_EQ(baseline.vertical->constant, 0.0);
  EXPECT_FALSE((StakingOffsets{5, std::nullopt}.onBaseline().vertical));
}

TEST(OffsetDistance, AnExpressionThatGivesADistance) {
  EXPECT_EQ(offsetDistance("10 + 2.5"), 12.5);
  // Blank text gives no distance at all, rather than 0.
  EXPECT_FALSE(offsetDistance("   "));
  EXPECT_FALSE(offsetDistance("12,5"));
  EXPECT_FALSE(offsetDistance(std::string(400, '9')));
}

}  // namespace
}  // namespace routegen
