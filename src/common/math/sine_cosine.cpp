// Sine and cosine: the argument reduced to r in [-pi/4, pi/4] (a hair more)
// and a whole number of quarter turns, then the Taylor series of sin r or
// cos r in double-double.
//
// Error of the kernels, relative, with u = 2^-53 and s = r^2 <= 0.625. The
// double tail starts at the first term below 2^-21 of the sum (s^4 / 9! for
// the sine, s^5 / 10! for the cosine, both at most 2^-21.3); Horner's rule in
// double, with terms that shrink a hundredfold each, keeps the tail within 4u
// of itself (s.hi in place of s included): 2^-72.3 of the sum. The
// double-double steps, the coefficients, the square, the product by r and the
// terms left off (the first of them below 2^-80) add less than 2^-79. So the
// kernels are within 2^-72; kernelError claims 2^-68, sixteen times that. The
// estimate settles but for about one argument in 2^14.
#include <cmath>
#include <cstdint>

#include "common/math/careful.hpp"
#include "common/math/coefficients.hpp"
#include "common/math/estimate.hpp"
#include "common/math/quarter_turns.hpp"
#include "common/math/trig.hpp"

namespace math {
namespace {

constexpr double kernelError = 0x1p-68;
constexpr double directLimit = 0.79;     // below: r = |x|, no reduction
constexpr double codyWaiteLimit = 0x1p20;  // below: pi/2 in three parts

// |x| = quadrant pi/2 + r, modulo 2 pi, to within error.
struct Reduced {
  int quadrant = 0;
  DoubleDouble r;
  double error = 0.0;
};

// Cody and Waite's reduction for 0.79 <= ax < 2^20. k < 2^20 is the nearest
// whole number to ax 2/pi (the sum with 1.5 2^52 rounds to a whole number,
// the difference is exact). k part1 and k part2 are exact (32-bit parts);
// ax - k part1 is exact because k part1 lies within a factor 2 of ax
// (Sterbenz); the sums keep the rest exact up to the last double-double
// sum (4u^2 of r); what the three parts leave of pi/2 adds k 2^-122.
Reduced codyWaite(double ax) {
  constexpr double shifter = 0x1.8p52;
  const double k = (ax * twoOverPi + shifter) - shifter;
  const double t = ax - k * halfPiPart1;
  const DoubleDouble t2 = twoSum(t, -(k * halfPiPart2));
  const DoubleDouble r = plus(t2, negated(twoProduct(k, halfPiPart3)));
  const int quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
  return {quadrant, r, k * halfPiPartsLeft + 0x1p-104 * std::abs(r.hi)};
}

// Payne and Hanek's reduction to 128 bits after the point (4 ulps, 2^-126),
// the angle's first 106 bits kept as hi + lo.
Reduced payneHanek(double ax) {
  const QuarterTurns q = quarterTurns(ax, 5);
  const double hi = truncatedDouble(q.angle);
  const double lo = truncatedDouble(difference(q.angle, fixedOf(hi, 5)));
  const DoubleDouble r = fastTwoSum(hi, lo);
  return {q.quadrant, q.negative ? negated(r) : r, 0x1p-125 + 0x1p-104 * std::abs(r.hi)};
}

Reduced reduced(double ax) {
  if (ax < directLimit) return {0, {ax, 0.0}, 0.0};
  return ax < codyWaiteLimit ? codyWaite(ax) : payneHanek(ax);
}

DoubleDouble sineKernel(DoubleDouble r) { return times(r, polynomial(sineHead, sineTail, times(r, r))); }

DoubleDouble cosineKernel(DoubleDouble r) { return polynomial(cosineHead, cosineTail, times(r, r)); }

// sin(|x| + turn pi/2): turn 0 for the sine, 1 for the cosine. With |x| =
// q pi/2 + r the value is (sin r, cos r, -sin r, -cos r)[(q + turn) mod 4];
// |sin'| and |cos'| are at most 1, so the reduction's error adds as it is.
Estimate turnedEstimate(double ax, int turn) {
  const Reduced red = reduced(ax);
  const int j = (red.quadrant + turn) & 3;
  const DoubleDouble v = (j & 1) ? cosineKernel(red.r) : sineKernel(red.r);
  const DoubleDouble value = j >= 2 ? negated(v) : v;
  return {value.hi, value.lo, kernelError * std::abs(v.hi) + red.error};
}

}  // namespace

Estimate sineEstimate(double x) {
  const Estimate e = turnedEstimate(std::abs(x), 0);
  return x < 0 ? Estimate{-e.hi, -e.lo, e.error} : e;
}

Estimate cosineEstimate(double x) { return turnedEstimate(std::abs(x), 1); }

double sin(double x) {
  const double ax = std::abs(x);
  if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;  // NaN stays NaN, an infinity gives NaN
  // |x - sin x| < |x|^3 / 6 is below half the gap under x.
  if (ax < 0x1p-27) return x;
  const Estimate e = sineEstimate(x);
  return settles(e) ? e.hi : carefulSine(x);
}

double cos(double x) {
  const double ax = std::abs(x);
  if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;
  // 1 - cos x < x^2 / 2 < 2^-55, below half the gap under 1.
  if (ax < 0x1p-27) return 1.0;
  const Estimate e = cosineEstimate(x);
  return settles(e) ? e.hi : carefulCosine(x);
}

}  // namespace math
