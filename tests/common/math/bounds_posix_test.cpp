// The proofs' premises, checked against MPFR: every constant is the nearest
// double (or pair) to its exact value, and every error bound that the rounding
// decisions rest on holds, for the double-double estimates and for the
// fixed-point sums at every width.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "argument_ranges.hpp"
#include "common/math/careful.hpp"
#include "common/math/coefficients.hpp"
#include "common/math/estimate.hpp"
#include "mpfr_reference.hpp"

namespace math_testing {
namespace {

using math::DoubleDouble;

// 3000 bits: far beyond what any constant or bound below needs.
constexpr mpfr_prec_t wide = 3000;

// hi rounded to nearest and lo, the rest rounded to nearest.
DoubleDouble nearestPair(mpfr_ptr v) {
  Mpfr rest(wide);
  const double hi = mpfr_get_d(v, MPFR_RNDN);
  mpfr_sub_d(rest.get(), v, hi, MPFR_RNDN);
  return {hi, mpfr_get_d(rest.get(), MPFR_RNDN)};
}

void expectPair(const DoubleDouble& stored, mpfr_ptr exact, const char* what, int k) {
  const DoubleDouble nearest = nearestPair(exact);
  EXPECT_EQ(stored.hi, nearest.hi) << what << " " << k;
  EXPECT_EQ(stored.lo, nearest.lo) << what << " " << k;
}

// (-1)^k / n! or (-1)^k / n.
void signedInverse(mpfr_ptr out, int k, unsigned long n, bool factorial) {
  if (factorial) {
    mpfr_fac_ui(out, n, MPFR_RNDN);
  } else {
    mpfr_set_ui(out, n, MPFR_RNDN);
  }
  mpfr_ui_div(out, 1, out, MPFR_RNDN);
  if (k % 2) mpfr_neg(out, out, MPFR_RNDN);
}

template <std::size_t H, std::size_t T>
void expectSeries(const std::array<DoubleDouble, H>& head, const std::array<double, T>& tail, int firstPower,
                  bool factorial, const char* what) {
  Mpfr c(wide);
  for (int k = 0; k < static_cast<int>(H + T); ++k) {
    signedInverse(c.get(), k, static_cast<unsigned long>(2 * k + firstPower), factorial);
    if (k < static_cast<int>(H)) {
      expectPair(head[k], c.get(), what, k);
    } else {
      EXPECT_EQ(tail[k - H], mpfr_get_d(c.get(), MPFR_RNDN)) << what << " " << k;
    }
  }
}

TEST(Constants, TaylorCoefficientsAreTheNearestPairs) {
  expectSeries(math::sineHead, math::sineTail, 1, true, "sine");
  expectSeries(math::cosineHead, math::cosineTail, 0, true, "cosine");
  expectSeries(math::arctangentHead, math::arctangentTail, 1, false, "arctangent");
}

TEST(Constants, ArctangentsOfTheTablePoints) {
  Mpfr v(wide);
  for (int i = 0; i <= 64; ++i) {
    mpfr_set_ui(v.get(), static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_ui(v.get(), v.get(), 64, MPFR_RNDN);
    mpfr_atan(v.get(), v.get(), MPFR_RNDN);
    expectPair(math::arctangentPoints[i], v.get(), "atan(i/64)", i);
  }
}

// The words of a number in [0, 2^32): the integer part, then 32 bits at a time.
template <std::size_t N>
void expectWords(const std::array<std::uint32_t, N>& words, mpfr_ptr value, const char* what) {
  Mpfr v(wide);
  mpfr_set(v.get(), value, MPFR_RNDN);
  for (std::size_t i = 0; i < N; ++i) {
    const unsigned long word = mpfr_get_ui(v.get(), MPFR_RNDZ);
    EXPECT_EQ(words[i], word) << what << " word " << i;
    mpfr_sub_ui(v.get(), v.get(), word, MPFR_RNDN);
    mpfr_mul_2ui(v.get(), v.get(), 32, MPFR_RNDN);
  }
}

TEST(Constants, TheBitsOfPi) {
  Mpfr halfPi(wide), twoOverPi(wide), part(32), rest(wide);
  mpfr_const_pi(halfPi.get(), MPFR_RNDN);
  mpfr_div_ui(halfPi.get(), halfPi.get(), 2, MPFR_RNDN);
  mpfr_ui_div(twoOverPi.get(), 1, halfPi.get(), MPFR_RNDN);
  expectPair(math::halfPi, halfPi.get(), "pi/2", 0);
  EXPECT_EQ(math::twoOverPi, mpfr_get_d(twoOverPi.get(), MPFR_RNDN));
  expectWords(math::halfPiWords, halfPi.get(), "pi/2");
  // 2/pi has no integer part: its words follow a 0.
  std::array<std::uint32_t, math::twoOverPiWords.size() + 1> words{0};
  std::copy(math::twoOverPiWords.begin(), math::twoOverPiWords.end(), words.begin() + 1);
  expectWords(words, twoOverPi.get(), "2/pi");
  // The three parts: 32 bits, the next 32 bits, the rest rounded to nearest.
  mpfr_set(part.get(), halfPi.get(), MPFR_RNDZ);
  EXPECT_EQ(math::halfPiPart1, mpfr_get_d(part.get(), MPFR_RNDN));
  mpfr_sub_d(rest.get(), halfPi.get(), math::halfPiPart1, MPFR_RNDN);
  mpfr_set(part.get(), rest.get(), MPFR_RNDZ);
  EXPECT_EQ(math::halfPiPart2, mpfr_get_d(part.get(), MPFR_RNDN));
  mpfr_sub_d(rest.get(), rest.get(), math::halfPiPart2, MPFR_RNDN);
  EXPECT_EQ(math::halfPiPart3, mpfr_get_d(rest.get(), MPFR_RNDN));
  mpfr_sub_d(rest.get(), rest.get(), math::halfPiPart3, MPFR_RNDN);
  EXPECT_LE(std::abs(mpfr_get_d(rest.get(), MPFR_RNDN)), math::halfPiPartsLeft);
}

// Legs as atan2 hands them to the estimate and the careful sums: the run in
// [1, 2), the rise in [2^-56, 2^57), forwards or backwards.
struct Slope {
  double rise;
  double run;
  bool backwards;
};

std::vector<Slope> slopes(int n) {
  Draw draw(41);
  std::vector<Slope> out;
  for (int i = 0; i < n; ++i) {
    const double run = draw.between(1.0, 2.0);
    out.push_back({std::abs(draw.withExponent(1023 - 56 + draw.upTo(112))), run, i % 2 == 1});
  }
  return out;
}

// |exact - (hi + lo)|, as a double rounded up; 320 bits hold it to 2^-200
// of itself.
double distanceFrom(mpfr_ptr exact, double hi, double lo) {
  mpfr_sub_d(exact, exact, hi, MPFR_RNDN);
  mpfr_sub_d(exact, exact, lo, MPFR_RNDN);
  return std::abs(mpfr_get_d(exact, MPFR_RNDU)) * (1 + 0x1p-50);
}

double distance(Function f, double x, double hi, double lo) {
  Mpfr exact(320);
  evaluate(f, x, exact.get());
  return distanceFrom(exact.get(), hi, lo);
}

// atan2 of the legs the estimate takes.
double slopeDistance(double rise, double run, bool backwards, double hi, double lo) {
  Mpfr exact(320);
  evaluateArctangent2(rise, backwards ? -run : run, exact.get());
  return distanceFrom(exact.get(), hi, lo);
}

TEST(Estimates, StayWithinTheirErrorBounds) {
  const auto expectWithin = [](Function f, double x, const math::Estimate& e) {
    EXPECT_LE(distance(f, x, e.hi, e.lo), e.error) << std::hexfloat << "f" << static_cast<int>(f) << "(" << x << ")";
  };
  for (const Range& range : angleRanges(10000)) {
    for (double x : range.arguments) {
      if (std::abs(x) < 0x1p-27) continue;
      expectWithin(Function::sine, x, math::sineEstimate(x));
      expectWithin(Function::cosine, x, math::cosineEstimate(x));
    }
  }
  for (const Slope& s : slopes(40000)) {
    const math::Estimate e = math::arctangentEstimate(s.rise, s.run, s.backwards);
    EXPECT_LE(slopeDistance(s.rise, s.run, s.backwards, e.hi, e.lo), e.error)
        << std::hexfloat << "atan2(" << s.rise << ", " << (s.backwards ? -s.run : s.run) << ")";
  }
}

// The exact value of a fixed-point number, with its sign.
void valueOf(const math::Bounded& b, mpfr_ptr out) {
  Mpfr limb(64);
  mpfr_set_ui(out, 0, MPFR_RNDN);
  for (int i = 0; i < b.value.size; ++i) {
    mpfr_set_ui(limb.get(), b.value.limb[i], MPFR_RNDN);
    mpfr_mul_2si(limb.get(), limb.get(), 32 * (i - b.value.size + 1), MPFR_RNDN);
    mpfr_add(out, out, limb.get(), MPFR_RNDN);
  }
  if (b.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// |exact - value| in ulps of the width, at most the bound.
void expectBounded(mpfr_ptr exact, const math::Bounded& b, const std::string& what) {
  Mpfr got(wide);
  valueOf(b, got.get());
  mpfr_sub(exact, exact, got.get(), MPFR_RNDN);
  mpfr_mul_2si(exact, exact, 32 * (b.value.size - 1), MPFR_RNDN);
  EXPECT_LE(std::abs(mpfr_get_d(exact, MPFR_RNDU)), static_cast<double>(b.error))
      << what << " at " << b.value.size << " limbs";
}

void expectBounded(Function f, double x, const math::Bounded& b) {
  Mpfr exact(wide);
  evaluate(f, x, exact.get());
  std::ostringstream what;
  what << std::hexfloat << "f" << static_cast<int>(f) << "(" << x << ")";
  expectBounded(exact.get(), b, what.str());
}

TEST(CarefulSums, StayWithinTheirBoundsAtEveryWidth) {
  for (const Range& range : angleRanges(200)) {
    for (double x : range.arguments) {
      if (std::abs(x) < 0x1p-27) continue;
      for (int size : math::carefulWidths) {
        expectBounded(Function::sine, x, math::carefulSineAt(x, size));
        expectBounded(Function::cosine, x, math::carefulCosineAt(x, size));
      }
    }
  }
  for (const Slope& s : slopes(400)) {
    for (int size : math::carefulWidths) {
      Mpfr exact(wide);
      evaluateArctangent2(s.rise, s.backwards ? -s.run : s.run, exact.get());
      std::ostringstream what;
      what << std::hexfloat << "atan2(" << s.rise << ", " << (s.backwards ? -s.run : s.run) << ")";
      expectBounded(exact.get(), math::carefulArctangentAt(s.rise, s.run, s.backwards, size), what.str());
    }
  }
}

}  // namespace
}  // namespace math_testing
