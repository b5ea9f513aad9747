// Small numeric helpers that give the same double on every machine, for the
// places that would otherwise call hypot, pow or log10: those are not
// correctly rounded, and C libraries differ in their last bits. Square root,
// products, sums and quotients are (IEEE), so these are built from them.
#pragma once

#include <cmath>

namespace math {

// The length of the vector (x, y). Coordinates of a job are far from the
// 1e154 where the squares would overflow.
inline double lengthOf(double x, double y) { return std::sqrt(x * x + y * y); }

// 10^k: exact for 0 <= k <= 22, one rounding of the exact 1 / 10^-k for
// -22 <= k < 0 (as a correctly rounded pow gives), close beyond.
inline double powerOfTen(int k) {
  double power = 1.0;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) power *= 10.0;
  return k < 0 ? 1.0 / power : power;
}

// The k of the largest power of ten not above value (value > 0 and finite):
// floor(log10(value)), without log10's last-bit differences at the powers
// of ten themselves.
inline int decadeOf(double value) {
  int k = 0;
  while (k < 308 && powerOfTen(k + 1) <= value) ++k;
  while (k > -323 && powerOfTen(k) > value) --k;
  return k;
}

}  // namespace math
