// Fixed-point limbs: schoolbook products and quotients on 32-bit limbs with
// 64-bit intermediates, and the rounding of a fixed-point value to a double.
#include "common/math/fixed_point.hpp"

#include <bit>

namespace math {
namespace {

constexpr std::uint64_t limbMask = 0xffffffffu;

int fractionBits(const Fixed& a) { return 32 * (a.size - 1); }

std::uint64_t limbAt(const Fixed& a, int i) { return i >= 0 && i < a.size ? a.limb[i] : 0; }

// Bit positions count from the least significant bit of limb 0.
bool bitAt(const Fixed& a, int position) { return (limbAt(a, position >> 5) >> (position & 31)) & 1; }

// Whether any bit below position p is set.
bool anyBitBelow(const Fixed& a, int p) {
  if (p <= 0) return false;
  for (int i = 0; i < p / 32 && i < a.size; ++i) {
    if (a.limb[i] != 0) return true;
  }
  const int partial = p % 32;
  return partial != 0 && (limbAt(a, p / 32) & ((std::uint64_t{1} << partial) - 1)) != 0;
}

// Position of the leading one; a > 0.
int topBit(const Fixed& a) {
  int i = a.size - 1;
  while (a.limb[i] == 0) --i;
  return 32 * i + 31 - std::countl_zero(a.limb[i]);
}

// mantissa (2^52 <= mantissa < 2^53) times 2^(exponent - 52), a normal double.
double composed(std::uint64_t mantissa, int exponent) {
  const auto biased = static_cast<std::uint64_t>(exponent + 1023);
  return std::bit_cast<double>((biased << 52) | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

// The limbs of the integer m * 2^shift (shift may be negative: bits below 0 dropped).
void placeInteger(Fixed& a, std::uint64_t m, int shift) {
  for (int i = 0; i < a.size; ++i) {
    const int s = 32 * i - shift;  // limb i holds bits s .. s + 31 of m
    if (s >= 64 || s <= -32) continue;
    a.limb[i] = static_cast<std::uint32_t>(s >= 0 ? m >> s : m << -s);
  }
}

// r = 2 r + bit, on n limbs.
void doubledPlusBit(std::array<std::uint32_t, maxFixedLimbs + 1>& r, int n, bool bit) {
  std::uint32_t carry = bit ? 1 : 0;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t out = r[i] >> 31;
    r[i] = (r[i] << 1) | carry;
    carry = out;
  }
}

// r >= b, r on n limbs and b on n - 1.
bool atLeast(const std::array<std::uint32_t, maxFixedLimbs + 1>& r, int n, const Fixed& b) {
  for (int i = n - 1; i >= 0; --i) {
    const std::uint64_t bi = limbAt(b, i);
    if (r[i] != bi) return r[i] > bi;
  }
  return true;
}

void subtractFrom(std::array<std::uint32_t, maxFixedLimbs + 1>& r, int n, const Fixed& b) {
  std::int64_t borrow = 0;
  for (int i = 0; i < n; ++i) {
    const std::int64_t d = static_cast<std::int64_t>(r[i]) - static_cast<std::int64_t>(limbAt(b, i)) - borrow;
    borrow = d < 0 ? 1 : 0;
    r[i] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
}

}  // namespace

std::uint64_t limbBits(const std::uint32_t* limbs, int count, int low) {
  const auto at = [&](int i) -> std::uint64_t { return i >= 0 && i < count ? limbs[i] : 0; };
  const int i = low >= 0 ? low / 32 : -((31 - low) / 32);
  const int offset = low - 32 * i;
  const std::uint64_t pair = at(i) | (at(i + 1) << 32);
  if (offset == 0) return pair;
  return (pair >> offset) | (at(i + 2) << (64 - offset));
}

Fixed fixedOf(double v, int size) {
  Fixed a{size, {}};
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>(bits >> 52) & 0x7ff;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  // v = mantissa * 2^(e - 1075), e = max(biased, 1).
  placeInteger(a, mantissa, (biased != 0 ? biased : 1) - 1075 + fractionBits(a));
  return a;
}

Fixed wholeNumber(std::uint32_t n, int size) {
  Fixed a{size, {}};
  a.limb[size - 1] = n;
  return a;
}

Fixed ulps(std::uint64_t count, int size) {
  Fixed a{size, {}};
  placeInteger(a, count, 0);
  return a;
}

Fixed fixedOfWords(const std::uint32_t* words, int size) {
  Fixed a{size, {}};
  for (int j = 0; j < size; ++j) a.limb[size - 1 - j] = words[j];
  return a;
}

bool isZero(const Fixed& a) {
  for (int i = 0; i < a.size; ++i) {
    if (a.limb[i] != 0) return false;
  }
  return true;
}

int compare(const Fixed& a, const Fixed& b) {
  for (int i = a.size - 1; i >= 0; --i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  }
  return 0;
}

Fixed sum(const Fixed& a, const Fixed& b) {
  Fixed s{a.size, {}};
  std::uint64_t carry = 0;
  for (int i = 0; i < a.size; ++i) {
    const std::uint64_t t = std::uint64_t{a.limb[i]} + b.limb[i] + carry;
    s.limb[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return s;
}

Fixed difference(const Fixed& a, const Fixed& b) {
  Fixed d{a.size, {}};
  std::int64_t borrow = 0;
  for (int i = 0; i < a.size; ++i) {
    const std::int64_t t = static_cast<std::int64_t>(a.limb[i]) - b.limb[i] - borrow;
    borrow = t < 0 ? 1 : 0;
    d.limb[i] = static_cast<std::uint32_t>(t + (borrow << 32));
  }
  return d;
}

Fixed product(const Fixed& a, const Fixed& b) {
  // The full product of the two integers a 2^F and b 2^F, then 2^-F of it.
  const int n = a.size;
  std::array<std::uint32_t, 2 * maxFixedLimbs> full{};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < n; ++j) {
      const std::uint64_t t = full[i + j] + std::uint64_t{a.limb[i]} * b.limb[j] + carry;
      full[i + j] = static_cast<std::uint32_t>(t & limbMask);
      carry = t >> 32;
    }
    full[i + n] = static_cast<std::uint32_t>(carry);
  }
  Fixed p{n, {}};
  for (int i = 0; i < n; ++i) p.limb[i] = full[i + n - 1];
  return p;
}

Fixed dividedBy(const Fixed& a, std::uint32_t d) {
  Fixed q{a.size, {}};
  std::uint64_t remainder = 0;
  for (int i = a.size - 1; i >= 0; --i) {
    const std::uint64_t current = (remainder << 32) | a.limb[i];
    q.limb[i] = static_cast<std::uint32_t>(current / d);
    remainder = current % d;
  }
  return q;
}

Fixed ratio(const Fixed& a, const Fixed& b) {
  // Long division, one bit at a time, of the integer a 2^F 2^F by b 2^F: the
  // dividend's bits are a's followed by F zeros; the remainder stays below 2b.
  const int n = a.size;
  const int f = fractionBits(a);
  std::array<std::uint32_t, maxFixedLimbs + 1> remainder{};
  Fixed q{n, {}};
  for (int k = 32 * n + f - 1; k >= 0; --k) {
    doubledPlusBit(remainder, n + 1, k >= f && bitAt(a, k - f));
    if (atLeast(remainder, n + 1, b)) {
      subtractFrom(remainder, n + 1, b);
      if (k < 32 * n) q.limb[k >> 5] |= std::uint32_t{1} << (k & 31);
    }
  }
  return q;
}

double nearestDouble(const Fixed& a) {
  if (isZero(a)) return 0.0;
  const int top = topBit(a);
  const std::uint64_t window = limbBits(a.limb.data(), a.size, top - 63);  // the leading one at bit 63
  std::uint64_t mantissa = window >> 11;
  const bool half = (window >> 10) & 1;
  const bool sticky = (window & 0x3ff) != 0 || anyBitBelow(a, top - 63);
  if (half && (sticky || (mantissa & 1))) ++mantissa;
  int exponent = top - fractionBits(a);
  if (mantissa >> 53) {
    mantissa >>= 1;
    ++exponent;
  }
  return composed(mantissa, exponent);
}

double truncatedDouble(const Fixed& a) {
  if (isZero(a)) return 0.0;
  const int top = topBit(a);
  return composed(limbBits(a.limb.data(), a.size, top - 63) >> 11, top - fractionBits(a));
}

}  // namespace math
