// The powers of ten and decades a drawing's scales are chosen by: the
// correctly rounded 10^k, and floor(log10) exact at the powers themselves and
// just beside them, where a C library's log10 may be a bit off.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "common/math/same_everywhere.hpp"

namespace {

// 10^k as the correctly rounded reading of "1eK".
double readPowerOfTen(int k) {
  const std::string text = "1e" + std::to_string(k);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(PowerOfTen, IsTheCorrectlyRoundedPowerFromMinus22To22) {
  for (int k = -22; k <= 22; ++k) EXPECT_EQ(math::powerOfTen(k), readPowerOfTen(k)) << k;
}

TEST(DecadeOf, IsFloorOfLog10EvenRightAtAndBesideThePowers) {
  struct Case {
    double value;
    int decade;
  };
  const Case cases[] = {{1.0, 0},        {9.999999999999998, 0}, {10.0, 1},  {1000.0, 3},
                        {999.9999999999999, 2}, {1e15, 15},      {123456.7, 5}, {0.1, -1},
                        {0.09999999999999999, -2}, {1e-5, -5},   {2.5e-7, -7}, {1e22, 22}};
  for (const Case& c : cases) EXPECT_EQ(math::decadeOf(c.value), c.decade) << c.value;
}

}  // namespace
