// Payne and Hanek's reduction on fixed-point limbs.
//
// |x| = m 2^e with m a 53-bit whole number. With 2/pi = sum of w_i 2^(-32 (i + 1))
// (the words of twoOverPiWords), word i adds m w_i 2^(e - 32 i - 32) to x 2/pi,
// a multiple of 4 when e - 32 i - 32 >= 2: such words change neither the
// quadrant nor the fraction and are skipped. A window of the next words gives
// the product m W 2^-shift; the words after the window add less than
// m 2^-shift < 2^(53 - shift), which the width of the window keeps below
// 2^-10 ulps of the fraction.
#include "common/math/quarter_turns.hpp"

#include <array>
#include <bit>
#include <cmath>

#include "common/math/coefficients.hpp"

namespace math {
namespace {

constexpr int windowExtraWords = 3;  // shift exceeds the fraction width by 63 to 149 bits

struct WindowProduct {
  std::array<std::uint32_t, maxFixedLimbs + windowExtraWords + 2> limb{};
  int count = 0;
  int shift = 0;  // x 2/pi = limbs 2^-shift, modulo 4
};

WindowProduct windowProduct(double ax, int size) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int e = static_cast<int>(bits >> 52) - 1075;  // ax >= 0.79 is normal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int first = e >= 34 ? (e - 34) / 32 + 1 : 0;  // e - 32 first is 2 .. 33, or first is 0
  const int length = size + windowExtraWords - 1;
  // The largest e of a double is 971: the widest window still ends inside the table.
  static_assert(971 / 32 + maxFixedLimbs + windowExtraWords <= twoOverPiWords.size());
  WindowProduct p;
  p.count = length + 2;
  p.shift = 32 * (first + length) - e;
  const std::uint64_t halves[2] = {m & 0xffffffffu, m >> 32};
  for (int j = 0; j < length; ++j) {
    const std::uint64_t w = twoOverPiWords[first + length - 1 - j];  // the window, least significant first
    std::uint64_t carry = 0;
    for (int k = 0; k < 2; ++k) {
      const std::uint64_t t = p.limb[j + k] + w * halves[k] + carry;
      p.limb[j + k] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    p.limb[j + 2] = static_cast<std::uint32_t>(carry);
  }
  return p;
}

}  // namespace

QuarterTurns quarterTurns(double x, int size) {
  const double ax = std::abs(x);
  if (ax < 0.79) return {0, false, fixedOf(ax, size), 0};
  const WindowProduct p = windowProduct(ax, size);
  // The fraction of x 2/pi: the bits just below the binary point, truncated,
  // so less than 1 + 2^-10 ulps below the exact fraction.
  Fixed fraction{size, {}};
  const int width = 32 * (size - 1);
  for (int i = 0; i < size - 1; ++i) {
    fraction.limb[i] = static_cast<std::uint32_t>(limbBits(p.limb.data(), p.count, p.shift - width + 32 * i));
  }
  QuarterTurns q;
  q.quadrant = static_cast<int>(limbBits(p.limb.data(), p.count, p.shift) & 3);
  // A fraction of one half or more is the next quadrant less 1 - fraction.
  q.negative = (fraction.limb[size - 2] >> 31) != 0;
  if (q.negative) {
    fraction = difference(wholeNumber(1, size), fraction);
    q.quadrant = (q.quadrant + 1) & 3;
  }
  // pi/2 truncated to the width: the angle is at most pi/2 (1 + 2^-10) + 1/2
  // + 1 ulps below fraction pi/2, the last ulp from the product.
  q.angle = product(fraction, fixedOfWords(halfPiWords.data(), size));
  q.error = 4;
  return q;
}

}  // namespace math
