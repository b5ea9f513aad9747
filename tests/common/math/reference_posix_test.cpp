// Every argument of the ranges that matter gives exactly MPFR's correctly
// rounded value: azimuths, angles of thousands of radians, small and
// subnormal angles, turns of pi/4 and pi/2 and their neighbours, huge
// arguments, slopes of every size for the arctangent, and points of every
// kind for atan2.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "argument_ranges.hpp"
#include "common/math/careful.hpp"
#include "common/math/trig.hpp"
#include "mpfr_reference.hpp"

namespace math_testing {
namespace {

constexpr std::size_t perRange = 250000;

// Counts the results that differ from the reference and keeps the first few.
class Mismatches {
 public:
  static bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
  void check(const char* function, double x, double got, double expected) {
    if (same(got, expected)) return;
    if (++count_ <= 5) {
      text_ << std::hexfloat << "\n  " << function << "(" << x << ") = " << got << ", correctly rounded " << expected;
    }
  }
  void check(const char* function, double y, double x, double got, double expected) {
    if (same(got, expected)) return;
    if (++count_ <= 5) {
      text_ << std::hexfloat << "\n  " << function << "(" << y << ", " << x << ") = " << got << ", correctly rounded "
            << expected;
    }
  }
  int count() const { return count_; }
  std::string report() const { return std::to_string(count_) + " differ:" + text_.str(); }

 private:
  int count_ = 0;
  std::ostringstream text_;
};

std::string rangeName(const testing::TestParamInfo<Range>& info) { return info.param.name; }

class AngleRange : public testing::TestWithParam<Range> {};

TEST_P(AngleRange, SineAndCosineAreCorrectlyRounded) {
  Mismatches mismatches;
  for (double x : GetParam().arguments) {
    const auto [s, c] = sineAndCosine(x);
    mismatches.check("sin", x, math::sin(x), s);
    mismatches.check("cos", x, math::cos(x), c);
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

INSTANTIATE_TEST_SUITE_P(Ranges, AngleRange, testing::ValuesIn(angleRanges(perRange)), rangeName);

class SlopeRange : public testing::TestWithParam<Range> {};

TEST_P(SlopeRange, ArctangentIsCorrectlyRounded) {
  Mismatches mismatches;
  for (double x : GetParam().arguments) {
    mismatches.check("atan", x, math::atan(x), correctlyRounded(Function::arctangent, x));
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

INSTANTIATE_TEST_SUITE_P(Ranges, SlopeRange, testing::ValuesIn(slopeRanges(perRange)), rangeName);

class PointRange : public testing::TestWithParam<PairRange> {};

TEST_P(PointRange, Arctangent2IsCorrectlyRounded) {
  Mismatches mismatches;
  for (const auto& [x, y] : GetParam().points) {
    mismatches.check("atan2", y, x, math::atan2(y, x), correctlyRoundedArctangent2(y, x));
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

INSTANTIATE_TEST_SUITE_P(Ranges, PointRange, testing::ValuesIn(pairRanges(perRange)),
                         [](const testing::TestParamInfo<PairRange>& info) { return info.param.name; });

// The careful evaluation alone, which the functions reach only for the rare
// arguments whose estimate does not settle, must be right everywhere too.
TEST(CarefulEvaluation, IsCorrectlyRoundedOnItsOwn) {
  Mismatches mismatches;
  for (const Range& range : angleRanges(3000)) {
    for (double x : range.arguments) {
      if (std::abs(x) < 0x1p-27) continue;
      const auto [s, c] = sineAndCosine(x);
      mismatches.check("carefulSine", x, math::carefulSine(x), s);
      mismatches.check("carefulCosine", x, math::carefulCosine(x), c);
    }
  }
  // Its legs as atan2 hands them over: the run in [1, 2), the rise in
  // [2^-56, 2^57), forwards or backwards.
  Draw draw(31);
  for (int i = 0; i < 20000; ++i) {
    const double run = draw.between(1.0, 2.0);
    const double rise = std::abs(draw.withExponent(1023 - 56 + draw.upTo(112)));
    const bool backwards = i % 2 == 1;
    mismatches.check("carefulArctangent", rise, run, math::carefulArctangent(rise, run, backwards),
                     correctlyRoundedArctangent2(rise, backwards ? -run : run));
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.report();
}

// Infinities, NaN and signed zeros as glibc gives them, bit for bit, and
// every pairing of them (and of the extreme finite values) in atan2.
TEST(SpecialValues, AreTheStandardFunctionsBits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double payload = std::bit_cast<double>(std::uint64_t{0x7ff8000000012345});
  const double values[] = {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), -payload, payload,
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min(), 1.0, -1.0,
                           std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (double x : values) {
    EXPECT_EQ(bits(math::sin(x)), bits(std::sin(x))) << "sin " << x;
    EXPECT_EQ(bits(math::cos(x)), bits(std::cos(x))) << "cos " << x;
    EXPECT_EQ(bits(math::atan(x)), bits(std::atan(x))) << "atan " << x;
    for (double y : values) EXPECT_EQ(bits(math::atan2(y, x)), bits(std::atan2(y, x))) << "atan2 " << y << ", " << x;
  }
}

// The digest that every build must reproduce is that of the correctly rounded
// values.
TEST(SameDigits, TheReferenceDigestIsMpfrs) {
  const auto reference = [](Function f) { return [f](double x) { return correctlyRounded(f, x); }; };
  EXPECT_EQ(digestOf(digestPerRange, reference(Function::sine), reference(Function::cosine),
                     reference(Function::arctangent), correctlyRoundedArctangent2),
            referenceDigest);
}

}  // namespace
}  // namespace math_testing
