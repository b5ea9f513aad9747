// Arctangent of a slope rise / run: both legs scaled by one power of two so
// that the run lies in [1, 2), z = the slope or its inverse in [0, 1], the
// nearest table point c = i/64, and atan z = atan c + atan t with
// t = (z - c) / (1 + z c), |t| <= 1/128, from the Taylor series of atan t in
// double-double. atan x is the slope x / 1.
//
// Error, absolute, in u^2 = 2^-106 and against y = atan z: z is within 6u^2
// of itself (the quotient); z - c within 2u^2 of itself and 1 + z c within
// 10u^2 of itself, besides what z brings (6u^2 z); their quotient 6u^2. So t
// is within 18u^2 |t| + 6u^2 z. The kernel, with w = t^2 <= 2^-14, starts its
// double tail at w^2 / 5 <= 2^-30.3 of the sum, held to 4u of itself: 2^-81.3
// of atan t. The table is within u^2 atan c and the sum within 3.2u^2 y; with
// |t| <= y, atan c <= 2y and z <= 1.28y, y is within 2^-81, and so are
// pi/2 - y and pi -+ y, which are larger. kernelError claims 2^-77, sixteen
// times that.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/math/careful.hpp"
#include "common/math/coefficients.hpp"
#include "common/math/estimate.hpp"
#include "common/math/trig.hpp"

namespace math {
namespace {

constexpr double kernelError = 0x1p-77;
constexpr DoubleDouble pi{2 * halfPi.hi, 2 * halfPi.lo};

// floor(log2 v) for finite v > 0, subnormals included.
int exponentOf(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>(bits >> 52);
  if (biased != 0) return biased - 1023;
  return 63 - std::countl_zero(bits) - 1074;
}

// v 2^k, in steps of at most 2^1000 each way; exact when the result is
// normal and so is v or every step (the steps move one way, from v to it).
double timesPowerOfTwo(double v, int k) {
  const auto power = [](int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52); };
  for (; k > 1000; k -= 1000) v *= power(1000);
  for (; k < -1000; k += 1000) v *= power(-1000);
  return v * power(k);
}

// atan(rise / run) (or pi less it, backwards) for slopes below 2^-55, whose
// arctangent differs from the slope by less than 2^-110 of itself. Backwards,
// pi - atan lies within halfPi.lo of pi and rounds to pi.hi. Forwards, a
// quotient of two doubles is 2^-108 of itself or more away from every
// midpoint between doubles of the normal range, and is none of them: the
// arctangent rounds as the quotient does. Among the subnormals it may be one
// (3 2^-1074 / 2), and the arctangent, a hair below, rounds towards zero.
double shallowArctangent(double rise, double run, bool backwards) {
  if (backwards) return pi.hi;
  const double quotient = rise / run;
  // s = rise / run 2^1075, below 2^53 for a subnormal quotient, formed from
  // legs scaled so that both stay normal (the run's at least 2^-1020).
  const int k = -exponentOf(rise);
  const double scaledRise = timesPowerOfTwo(rise, k);
  const double scaledRun = timesPowerOfTwo(run, k - 1075);
  const double s = scaledRise / scaledRun;
  if (!(s < 0x1p53) || s != std::floor(s) || std::fmod(s, 2.0) != 1.0) return quotient;
  const DoubleDouble check = twoProduct(s, scaledRun);
  if (check.hi != scaledRise || check.lo != 0) return quotient;
  return (s - 1) / 2 * 0x1p-1074;
}

// The C library's answers where a leg is zero or infinite.
double edgeArctangent(double y, double x) {
  const bool backwards = std::signbit(x);
  double r = 0.0;
  if (std::isinf(y)) {
    r = std::isinf(x) ? (backwards ? 0x1.2d97c7f3321d2p+1 : 0x1.921fb54442d18p-1) : halfPi.hi;
  } else if (y == 0) {
    r = backwards ? pi.hi : 0.0;
  } else {
    r = x == 0 ? halfPi.hi : (backwards ? pi.hi : 0.0);
  }
  return std::signbit(y) ? -r : r;
}

}  // namespace

DoubleDouble arctangentOfReduced(DoubleDouble z) {
  const int i = static_cast<int>(z.hi * 64 + 0.5);
  const double c = i / 64.0;
  const DoubleDouble t = quotient(plus(z, -c), plus(times(z, c), 1.0));
  const DoubleDouble atanT = times(t, polynomial(arctangentHead, arctangentTail, times(t, t)));
  return plus(arctangentPoints[i], atanT);
}

Estimate arctangentEstimate(double rise, double run, bool backwards) {
  DoubleDouble y = rise <= run ? arctangentOfReduced(quotient({rise, 0.0}, {run, 0.0}))
                               : plus(halfPi, negated(arctangentOfReduced(quotient({run, 0.0}, {rise, 0.0}))));
  if (backwards) y = plus(pi, negated(y));
  return {y.hi, y.lo, kernelError * y.hi};
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0 || x == 0 || std::isinf(x) || std::isinf(y)) return edgeArctangent(y, x);
  const double rise = std::abs(y);
  const double run = std::abs(x);
  const bool backwards = x < 0;
  const int d = exponentOf(rise) - exponentOf(run);  // the slope lies in (2^(d-1), 2^(d+1))
  double r = 0.0;
  if (d >= 56) {
    // pi/2 -+ atan(run / rise), within 2^-55 of pi/2: both round to halfPi.hi.
    r = halfPi.hi;
  } else if (d <= -56) {
    r = shallowArctangent(rise, run, backwards);
  } else {
    const int k = -exponentOf(run);
    const double scaledRise = timesPowerOfTwo(rise, k);
    const double scaledRun = timesPowerOfTwo(run, k);
    const Estimate e = arctangentEstimate(scaledRise, scaledRun, backwards);
    r = settles(e) ? e.hi : carefulArctangent(scaledRise, scaledRun, backwards);
  }
  return std::signbit(y) ? -r : r;
}

double atan(double x) {
  // |x - atan x| < |x|^3 / 3 is below half the gap under x.
  if (std::abs(x) < 0x1p-27) return x;
  return atan2(x, 1.0);
}

}  // namespace math
