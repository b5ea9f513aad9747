// Arctangent: z = |x| or 1/|x| in [0, 1], the nearest table point c = i/64,
// and atan z = atan c + atan t with t = (z - c) / (1 + z c), |t| <= 1/128,
// from the Taylor series of atan t in double-double.
//
// Error, absolute, in u^2 = 2^-106 and against y = atan z: 1/x is within 6u^2
// of itself; z - c within 2u^2 of itself and 1 + z c within 10u^2 of itself,
// besides what z brings (6u^2 z); their quotient 6u^2. So t is within
// 18u^2 |t| + 6u^2 z. The kernel, with w = t^2 <= 2^-14, starts its double
// tail at w^2 / 5 <= 2^-30.3 of the sum, held to 4u of itself: 2^-81.3 of
// atan t. The table is within u^2 atan c and the sum within 3.2u^2 y; with
// |t| <= y, atan c <= 2y and z <= 1.28y, y is within 2^-81, and so is
// pi/2 - y for |x| > 1. kernelError claims 2^-77, sixteen times that.
#include <cmath>

#include "common/math/careful.hpp"
#include "common/math/coefficients.hpp"
#include "common/math/estimate.hpp"
#include "common/math/trig.hpp"

namespace math {
namespace {

constexpr double kernelError = 0x1p-77;

// From |x| = 2^54 on, atan |x| = pi/2 - d with 0 < d < 1/|x| <= 2^-54 <
// halfPi.lo: it lies between halfPi.hi and pi/2, and rounds to halfPi.hi.
constexpr double roundsToHalfPi = 0x1p54;

}  // namespace

DoubleDouble arctangentOfReduced(DoubleDouble z) {
  const int i = static_cast<int>(z.hi * 64 + 0.5);
  const double c = i / 64.0;
  const DoubleDouble t = quotient(plus(z, -c), plus(times(z, c), 1.0));
  const DoubleDouble atanT = times(t, polynomial(arctangentHead, arctangentTail, times(t, t)));
  return plus(arctangentPoints[i], atanT);
}

Estimate arctangentEstimate(double x) {
  const double ax = std::abs(x);
  const DoubleDouble y = ax <= 1 ? arctangentOfReduced({ax, 0.0})
                                 : plus(halfPi, negated(arctangentOfReduced(quotient({1.0, 0.0}, {ax, 0.0}))));
  const double error = kernelError * y.hi;
  return x < 0 ? Estimate{-y.hi, -y.lo, error} : Estimate{y.hi, y.lo, error};
}

double atan(double x) {
  const double ax = std::abs(x);
  if (std::isnan(x)) return x + x;
  // |x - atan x| < |x|^3 / 3 is below half the gap under x.
  if (ax < 0x1p-27) return x;
  if (ax >= roundsToHalfPi) return x < 0 ? -halfPi.hi : halfPi.hi;
  const Estimate e = arctangentEstimate(x);
  return settles(e) ? e.hi : carefulArctangent(x);
}

}  // namespace math
