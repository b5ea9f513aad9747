// Double-double arithmetic: a value held as the unevaluated sum hi + lo of two
// doubles, |lo| <= ulp(hi) / 2, about 106 bits. Every step is an IEEE addition,
// subtraction, multiplication or division rounded to nearest, never fused (the
// build turns contraction off), so it gives the same bits on every machine
// whose doubles are IEEE binary64.
//
// u = 2^-53 is the unit roundoff. The bounds below hold while nothing
// overflows and no partial product falls below 2^-969 (where the low half of a
// product would no longer be exact); the trigonometric kernels stay far inside
// both limits.
#pragma once

#include <array>
#include <cstddef>

namespace math {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;
};

// a + b = s + err exactly, for any a and b (Knuth's 2Sum).
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double err = (a - (s - bb)) + (b - bb);
  return {s, err};
}

// a + b = s + err exactly, when |a| >= |b| or a == 0 (Dekker's Fast2Sum).
inline DoubleDouble fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo exactly, hi holding the top 26 bits of a and lo the rest in 26
// bits and a sign (Veltkamp's splitting by 2^27 + 1); |a| below 2^995.
inline DoubleDouble veltkampSplit(double a) {
  const double c = 0x1.0000002p27 * a;
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b = p + err exactly (Dekker's product): the four half products are exact
// in 53 bits, and err is what the rounding of a * b lost.
inline DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble as = veltkampSplit(a);
  const DoubleDouble bs = veltkampSplit(b);
  const double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

// x + b: relative error at most 2u^2 of the exact sum (Joldes, Muller and
// Popescu, "Tight and rigorous error bounds for basic building blocks of
// double-word arithmetic", 2017: DWPlusFP).
inline DoubleDouble plus(DoubleDouble x, double b) {
  const DoubleDouble s = twoSum(x.hi, b);
  return fastTwoSum(s.hi, x.lo + s.lo);
}

// x + y: relative error at most 3u^2 + 13u^3 of the exact sum, cancellation
// included (the same paper: AccurateDWPlusDW).
inline DoubleDouble plus(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble s = twoSum(x.hi, y.hi);
  const DoubleDouble t = twoSum(x.lo, y.lo);
  const DoubleDouble v = fastTwoSum(s.hi, s.lo + t.hi);
  return fastTwoSum(v.hi, t.lo + v.lo);
}

inline DoubleDouble negated(DoubleDouble x) { return {-x.hi, -x.lo}; }

// x * b: relative error at most 1.5u^2 + 4u^3 (the same paper: DWTimesFP1).
inline DoubleDouble times(DoubleDouble x, double b) {
  const DoubleDouble c = twoProduct(x.hi, b);
  const DoubleDouble t = fastTwoSum(c.hi, x.lo * b);
  return fastTwoSum(t.hi, t.lo + c.lo);
}

// x * y: relative error at most 8u^2 + O(u^3). x.hi * y.hi is exact; what is lost is the
// dropped x.lo * y.lo (u^2), the roundings of x.hi * y.lo and x.lo * y.hi (u^2
// each) and of their sum (2u^2), and the rounding of the low sum (3u^2).
inline DoubleDouble times(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble c = twoProduct(x.hi, y.hi);
  const double cross = x.hi * y.lo + x.lo * y.hi;
  return fastTwoSum(c.hi, c.lo + cross);
}

// x / y: relative error below 6u^2. q1 = x.hi / y.hi carries the quotient to
// u; the remainder x - q1 y is about u |x|, found to 1.5u^2 |x| by the product
// and to 3u^2 of itself by the difference; its quotient by y.hi adds 2u of
// itself (the rounding, and y.lo left out), that is 2u^2 of the result.
inline DoubleDouble quotient(DoubleDouble x, DoubleDouble y) {
  const double q1 = x.hi / y.hi;
  const DoubleDouble remainder = plus(x, times(y, -q1));
  return fastTwoSum(q1, remainder.hi / y.hi);
}

// c0 + c1 s + c2 s^2 + ... by Horner's rule: the head coefficients in
// double-double, the tail ones in double. The tail is for the powers whose
// terms are so small against c0 that the rounding errors of double arithmetic
// on them stay far below what the estimate's bound allows.
template <std::size_t H, std::size_t T>
DoubleDouble polynomial(const std::array<DoubleDouble, H>& head, const std::array<double, T>& tail, DoubleDouble s) {
  double t = tail[T - 1];
  for (std::size_t k = T - 1; k-- > 0;) t = t * s.hi + tail[k];
  DoubleDouble q{t, 0.0};
  for (std::size_t k = H; k-- > 0;) q = plus(times(q, s), head[k]);
  return q;
}

}  // namespace math
