/*
 * Feeds short arithmetic texts to evaluateOffsetExpression and checks the value or the refusal,
 * including numbers at the edge of a double's range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/offset_expression.hpp"

namespace {

TEST(OffsetExpression, ValuesWithPrecedenceLeftToRight) {
  struct Case { std::string text; double value; };
  // Blanks vanish even inside a number, so "1 0 + 2" is 12; in "12-6/3*2", 6/3 gives 2, times 2
  // gives 4, leaving 8.
  const std::vector<Case> cases = {
      {"10+2.5", 12.5}, {"-2*3", -6},   {"1-2*3-4", -9}, {"6/2*3", 9},     {"8/2/2", 2},
      {"5.+.5", 5.5},   {"+5", 5},      {"1 0 + 2", 12}, {"3.65+1.2", 3.65 + 1.2},
      {"0/5", 0},       {"-8/2-1", -5}, {"2+3*4/8", 3.5}, {"7", 7},        {"5.-2", 3},
      {"1-2-3", -4},    {"12-6/3*2", 8},
  };
  for (const Case& c : cases) {
    text::OffsetValue result = text::evaluateOffsetExpression(c.text);
    EXPECT_TRUE(result.valid) << c.text;
    EXPECT_EQ(result.value, c.value) << c.text;
  }
}

// A number of 400 digits overflows a double, whatever the rest of the text
// makes of it; one of 308 digits does not.
TEST(OffsetExpression, NumbersAndValuesThatOverflowADoubleAreInvalid) {
  const std::string overflowing(400, '9');
  // This is 1e308, just under the largest double, about 1.8e308.
  const std::string fitting = "1" + std::string(308, '0');
  // The last text would come back to 1e308, but its first sum, 2e308, already overflows.
  for (const std::string& text : {overflowing, "1/" + overflowing, overflowing + "*0", "-" + overflowing + "+" + overflowing,
                                  fitting + "*10", fitting + "+" + fitting + "-" + fitting}) {
    EXPECT_FALSE(text::evaluateOffsetExpression(text).valid) << text.substr(0, 12);
  }
  EXPECT_EQ(text::evaluateOffsetExpression(fitting + "-" + fitting).value, 0.0);
  EXPECT_EQ(text::evaluateOffsetExpression(fitting + "/" + fitting).value, 1.0);
  // Digits after the point add no size: 400 nines there round to 1.
  EXPECT_EQ(text::evaluateOffsetExpression("0." + overflowing).value, 1.0);
}

TEST(OffsetExpression, InvalidTexts) {
  // A sign may only open the text, so "5*-2" and "5--2" fail although "-2*3" is valid.
  for (const char* text : {"8/0", "8/0.0", "1+8/0*3", "5*-2", "5--2", "--5", "*5", "5+", "5*", "-",
                           "1.2.3", ".", "+.", "5+.", "1e3", "(5)", "5%", "", "   ", "1,5"}) {
    EXPECT_FALSE(text::evaluateOffsetExpression(text).valid) << '"' << text << '"';
  }
}

}  // namespace
