// Every build, the Windows one under Wine included, gives the same bits as the
// correctly rounded values for the arguments of every range (their digest is
// proven to be MPFR's on Linux), and the special values their meaning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "argument_ranges.hpp"
#include "common/math/trig.hpp"

namespace math_testing {
namespace {

TEST(SameDigits, EveryBuildGivesTheReferenceDigest) {
  EXPECT_EQ(digestOf(
                digestPerRange, [](double x) { return math::sin(x); }, [](double x) { return math::cos(x); },
                [](double x) { return math::atan(x); }, [](double y, double x) { return math::atan2(y, x); }),
            referenceDigest);
}

TEST(SpecialValues, KeepTheirMeaning) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::signbit(math::sin(-0.0)) && math::sin(-0.0) == 0);
  EXPECT_TRUE(std::signbit(math::atan(-0.0)) && math::atan(-0.0) == 0);
  EXPECT_EQ(math::cos(-0.0), 1.0);
  for (double x : {inf, -inf, nan}) {
    EXPECT_TRUE(std::isnan(math::sin(x))) << x;
    EXPECT_TRUE(std::isnan(math::cos(x))) << x;
  }
  EXPECT_EQ(math::atan(inf), 0x1.921fb54442d18p+0);
  EXPECT_EQ(math::atan(-inf), -0x1.921fb54442d18p+0);
  EXPECT_TRUE(std::isnan(math::atan(nan)));
  EXPECT_EQ(math::atan2(0.0, -0.0), 0x1.921fb54442d18p+1);
  EXPECT_TRUE(std::signbit(math::atan2(-0.0, 0.0)));
  EXPECT_EQ(math::atan2(-inf, -inf), -0x1.2d97c7f3321d2p+1);
  EXPECT_EQ(math::atan2(1.0, -inf), 0x1.921fb54442d18p+1);
  EXPECT_TRUE(std::isnan(math::atan2(nan, 1.0)) && std::isnan(math::atan2(1.0, nan)));
}

}  // namespace
}  // namespace math_testing
