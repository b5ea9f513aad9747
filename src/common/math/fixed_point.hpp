// Non-negative fixed-point numbers of up to 1024 bits after the binary point,
// for the careful evaluations that decide the rare results double-double
// arithmetic leaves open. Only integer operations, so every machine gives the
// same bits.
//
// A Fixed of size n holds n 32-bit limbs, the least significant first:
// limb[n - 1] is the integer part, limb[i] has the weight 2^(32 (i - n + 1)).
// One ulp is 2^(-32 (n - 1)). Results are truncated, never rounded up, so an
// operation's error is a fraction of an ulp below the exact value.
#pragma once

#include <array>
#include <cstdint>

namespace math {

inline constexpr int maxFixedLimbs = 33;

struct Fixed {
  int size = 1;
  std::array<std::uint32_t, maxFixedLimbs> limb{};
};

// v (0 <= v < 2^32) with the bits below one ulp dropped.
Fixed fixedOf(double v, int size);
// The whole number n.
Fixed wholeNumber(std::uint32_t n, int size);
// count ulps.
Fixed ulps(std::uint64_t count, int size);
// The first size limbs of a number given in 32-bit words, the integer part
// first (the word tables of pi/2).
Fixed fixedOfWords(const std::uint32_t* words, int size);

bool isZero(const Fixed& a);
// -1, 0 or 1 as a <, == or > b.
int compare(const Fixed& a, const Fixed& b);

// Exact while the integer part stays below 2^32.
Fixed sum(const Fixed& a, const Fixed& b);
// a - b, exact; a >= b.
Fixed difference(const Fixed& a, const Fixed& b);
// a * b, less than one ulp below the exact product.
Fixed product(const Fixed& a, const Fixed& b);
// a / d, less than one ulp below the exact quotient; d > 0.
Fixed dividedBy(const Fixed& a, std::uint32_t d);
// a / b, less than one ulp below the exact quotient; b > 0, a / b < 2^32.
Fixed ratio(const Fixed& a, const Fixed& b);

// Bits low .. low + 63 of the integer in count 32-bit limbs, the least
// significant first; bits outside the limbs read as 0 (low may be negative).
std::uint64_t limbBits(const std::uint32_t* limbs, int count, int low);

// a rounded to the nearest double, ties to even; a is 0 or at least 2^-1022.
double nearestDouble(const Fixed& a);
// The first 53 bits of a as a double (a rounded towards zero).
double truncatedDouble(const Fixed& a);

}  // namespace math
