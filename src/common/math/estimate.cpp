// The rounding test that accepts a double-double estimate.
#include "common/math/estimate.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace math {

bool settles(const Estimate& e) {
  const double magnitude = std::abs(e.hi);
  const double lo = e.hi < 0 ? -e.lo : e.lo;  // positive away from zero
  // 2^E <= magnitude < 2^(E+1): the same bits with the mantissa cleared.
  const double power = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) & 0x7ff0000000000000u);
  // Half the gap to the next double above, and to the one below (half as wide
  // below a power of two).
  const double halfUp = power * 0x1p-53;
  const double halfDown = magnitude == power ? halfUp / 2 : halfUp;
  // Rounding is monotonic: a computed sum below halfUp (above -halfDown) means
  // the exact sum is too, so every number within the error rounds to hi.
  return lo + e.error < halfUp && lo - e.error > -halfDown;
}

}  // namespace math
