// The careful evaluation: Taylor sums on fixed-point numbers of 128 bits after
// the point, then 256, 512 and 1024, until the error bound leaves only one
// double to round to (Ziv's strategy). Sine, cosine and arctangent of a
// nonzero rational number (a double, a ratio of two) are transcendental
// (Lindemann), and so is pi less an arctangent: they never fall on a double
// or a midpoint between two, and a wide enough sum always settles; the widths
// the known hardest cases of double precision need are far below 1024.
#pragma once

#include <array>
#include <cstdint>

#include "common/math/fixed_point.hpp"

namespace math {

// For finite x with |x| >= 2^-27.
double carefulSine(double x);
double carefulCosine(double x);
// atan(rise / run), or pi less it when backwards, for run in [1, 2) and rise
// in [2^-56, 2^57).
double carefulArctangent(double rise, double run, bool backwards);

// A result within error ulps of value, and its sign.
struct Bounded {
  Fixed value;
  std::uint64_t error = 0;
  bool negative = false;
};

// The widths tried, in limbs: 128, 256, 512 and 1024 bits after the point.
inline constexpr std::array<int, 4> carefulWidths{5, 9, 17, 33};

// The sums at one width, for the tests of their bounds.
Bounded carefulSineAt(double x, int size);
Bounded carefulCosineAt(double x, int size);
Bounded carefulArctangentAt(double rise, double run, bool backwards, int size);

}  // namespace math
