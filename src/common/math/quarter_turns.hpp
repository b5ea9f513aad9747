// Reduction of an angle by whole quarter turns, exact to the chosen fixed-point
// width for every double: x 2/pi is formed from the bits of 2/pi that matter
// for x (Payne and Hanek's method), however large x is.
#pragma once

#include <cstdint>

#include "common/math/fixed_point.hpp"

namespace math {

// |x| = quadrant pi/2 + angle (or - angle when negative), modulo 2 pi.
struct QuarterTurns {
  int quadrant = 0;         // 0 .. 3
  bool negative = false;
  Fixed angle;              // at most pi/4 and a hair
  std::uint64_t error = 0;  // ulps of angle
};

// For finite x; |x| below 0.79 is kept as it is (quadrant 0, exact when
// |x| >= 2^-27 and size >= 5).
QuarterTurns quarterTurns(double x, int size);

}  // namespace math
