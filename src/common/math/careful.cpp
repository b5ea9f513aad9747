// Fixed-point Taylor sums with their error bounds in ulps, and the widening
// loop that stops at the first width whose bound settles the rounding.
#include "common/math/careful.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/math/coefficients.hpp"
#include "common/math/estimate.hpp"
#include "common/math/fixed_point.hpp"
#include "common/math/quarter_turns.hpp"

namespace math {
namespace {

// The double every number within the bound rounds to, if there is one.
std::optional<double> settled(const Bounded& b) {
  const Fixed e = ulps(b.error, b.value.size);
  if (compare(b.value, e) <= 0) return std::nullopt;
  const double low = nearestDouble(difference(b.value, e));
  if (low != nearestDouble(sum(b.value, e))) return std::nullopt;
  return b.negative ? -low : low;
}

template <typename Evaluation>
double decided(Evaluation evaluate) {
  Bounded b;
  for (int size : carefulWidths) {
    b = evaluate(size);
    if (const std::optional<double> d = settled(b)) return *d;
  }
  // Unreachable for doubles (see careful.hpp); the widest sum's nearest double.
  const double nearest = nearestDouble(b.value);
  return b.negative ? -nearest : nearest;
}

// Taylor sum of sin r (odd, first = 1) or cos r (even, first = 0) for
// 0 <= r <= 0.8, r taken as exact. Term k comes from term k - 1 times r^2
// over (n - 1) n, n its power. Every truncation leaves a term at most 1.5
// ulps below its exact value (the 1.5 ulps of the term before shrink by r^2 /
// 6 at least), and the sum stops at the first term that vanishes, which
// bounds the exact rest of the alternating series: 2 ulps a term.
Bounded trigonometricSum(const Fixed& r, bool odd) {
  const Fixed square = product(r, r);
  Fixed term = odd ? r : wholeNumber(1, r.size);
  Fixed added = term;
  Fixed subtracted{r.size, {}};
  std::uint64_t n = odd ? 1 : 0;
  std::uint64_t terms = 1;
  for (bool minus = true; !isZero(term); minus = !minus, ++terms) {
    n += 2;
    term = dividedBy(product(term, square), static_cast<std::uint32_t>((n - 1) * n));
    Fixed& side = minus ? subtracted : added;
    side = sum(side, term);
  }
  return {difference(added, subtracted), 2 * terms + 2, false};
}

Bounded sineSum(const Fixed& r) { return trigonometricSum(r, true); }
Bounded cosineSum(const Fixed& r) { return trigonometricSum(r, false); }

// sin(|x| + turn pi/2): turn 0 for the sine, 1 for the cosine. With |x| =
// q pi/2 +- a, the value is (sin a, cos a, -sin a, -cos a)[(q + turn) mod 4],
// sin a taking the sign of +- a; |sin'| and |cos'| are at most 1, so the
// reduction's error adds as it is.
Bounded reducedSum(double x, int turn, int size) {
  const QuarterTurns q = quarterTurns(x, size);
  const int j = (q.quadrant + turn) & 3;
  Bounded b = (j & 1) ? cosineSum(q.angle) : sineSum(q.angle);
  b.error += q.error;
  b.negative = (j & 1) ? j == 3 : q.negative != (j == 2);
  return b;
}

// atan t for |t| <= 2^-20: t - t^3/3 + t^5/5 ..., the powers truncated (at
// most 2 ulps low each) and each divided (one more): 3 ulps a term and 3 for
// the rest once a power vanishes.
Bounded arctangentSum(const Fixed& t) {
  const Fixed square = product(t, t);
  Fixed power = t;
  Fixed added = t;
  Fixed subtracted{t.size, {}};
  std::uint64_t terms = 1;
  for (std::uint32_t n = 3; !isZero(power); n += 2, ++terms) {
    power = product(power, square);
    Fixed& side = (n & 2) ? subtracted : added;
    side = sum(side, dividedBy(power, n));
  }
  return {difference(added, subtracted), 3 * terms + 3, false};
}

// atan(q / p) for 0 < q <= p, p in [1, 2), near a (within 2^-50): the point
// (p, q) turned back by a is (p cos a + q sin a, q cos a - p sin a), and
// atan(q / p) = a + atan of its slope. Every product is below an ulp low,
// p < 2 and q <= 1 scale the errors of cos a and sin a, and the run of the
// turned point is at least cos 0.8 > 0.69, so the slope is within 1.45 times
// the errors of rise and run, plus an ulp.
Bounded arctangentNear(const Fixed& p, const Fixed& q, double a, int size) {
  const Fixed angle = fixedOf(a, size);
  const Bounded c = cosineSum(angle);
  const Bounded s = sineSum(angle);
  const Fixed run = sum(product(p, c.value), product(q, s.value));
  const Fixed qc = product(q, c.value);
  const Fixed ps = product(p, s.value);
  const bool below = compare(qc, ps) < 0;  // atan(q / p) < a
  const Fixed rise = below ? difference(ps, qc) : difference(qc, ps);
  const std::uint64_t runError = 2 * c.error + s.error + 2;
  const std::uint64_t riseError = c.error + 2 * s.error + 2;
  const Bounded turned = arctangentSum(ratio(rise, run));
  const Fixed value = below ? difference(angle, turned.value) : sum(angle, turned.value);
  return {value, turned.error + (3 * (runError + riseError) + 1) / 2 + 1, false};
}

// 2^(-exponent of v) for normal v.
double inversePowerOf(double v) {
  const auto biased = std::bit_cast<std::uint64_t>(v) >> 52;
  return std::bit_cast<double>((2046 - biased) << 52);
}

}  // namespace

Bounded carefulSineAt(double x, int size) {
  Bounded b = reducedSum(x, 0, size);
  b.negative = b.negative != (x < 0);
  return b;
}

Bounded carefulCosineAt(double x, int size) { return reducedSum(x, 1, size); }

// atan(rise / run) for run in [1, 2) and rise in [2^-56, 2^57): atan(q / p)
// with (p, q) = (run, rise), or pi/2 - atan(q / p) with the legs swapped and
// scaled to p in [1, 2) (so q >= 2^-57), both held exactly; a is the first
// double of the estimate of atan(q / p). Backwards, pi less it (pi from two
// truncated halves, 2 ulps).
Bounded carefulArctangentAt(double rise, double run, bool backwards, int size) {
  const bool steep = rise > run;
  const double scale = steep ? inversePowerOf(rise) : 1.0;
  const double p = steep ? rise * scale : run;
  const double q = steep ? run * scale : rise;
  const double a = arctangentOfReduced(quotient({q, 0.0}, {p, 0.0})).hi;
  Bounded b = arctangentNear(fixedOf(p, size), fixedOf(q, size), a, size);
  const Fixed half = fixedOfWords(halfPiWords.data(), size);
  if (steep) {
    b.value = backwards ? sum(half, b.value) : difference(half, b.value);
    b.error += 1;
  } else if (backwards) {
    b.value = difference(sum(half, half), b.value);
    b.error += 2;
  }
  return b;
}

double carefulSine(double x) {
  return decided([x](int size) { return carefulSineAt(x, size); });
}

double carefulCosine(double x) {
  return decided([x](int size) { return carefulCosineAt(x, size); });
}

double carefulArctangent(double rise, double run, bool backwards) {
  return decided([=](int size) { return carefulArctangentAt(rise, run, backwards, size); });
}

}  // namespace math
