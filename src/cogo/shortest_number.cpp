#include "cogo/shortest_number.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace cogo {
namespace {

constexpr std::size_t longestFixedText = 20;
// Digits below 10^15 are exact as a double, and there a double's rounding
// scaled by the power of ten stays below 0.2 of a unit: the one whole number
// of that many decimals that can read back to the value is the nearest to
// the value times the power of ten, and no two of them can.
constexpr double quickLimit = 1e15;
constexpr int mostDecimals = 22;  // 10^22 is the last power of ten exact as a double
constexpr double powersOfTen[mostDecimals + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The most decimals a magnitude below quickLimit can have with its digits
// below quickLimit too: 15 less its whole digits, or more below 1.
int mostDecimalsOf(double magnitude) {
  int wholeDigits = 0;
  while (wholeDigits < 15 && magnitude >= powersOfTen[wholeDigits]) ++wholeDigits;
  int decimals = 15 - wholeDigits;
  while (decimals < mostDecimals && magnitude * powersOfTen[decimals + 1] < quickLimit) ++decimals;
  return decimals;
}

// The zeros at the end of the digits taken off, as far as the decimals go:
// 8, 4, 2 and 1 of them at a time, for up to the 15 digits can have (each
// divisor a constant, so that no step divides the slow way).
template <int step, std::uint64_t power>
void dropZeros(std::uint64_t& digits, int& decimals) {
  if (decimals >= step && digits % power == 0) {
    digits /= power;
    decimals -= step;
  }
}
void dropTrailingZeros(std::uint64_t& digits, int& decimals) {
  dropZeros<8, 100000000>(digits, decimals);
  dropZeros<4, 10000>(digits, decimals);
  dropZeros<2, 100>(digits, decimals);
  dropZeros<1, 10>(digits, decimals);
}

// The digits of value ending at end, two at a time, and as many leading
// zeros as make them at least least long; the start of them.
char* writeDigits(char* end, std::uint64_t value, int least) {
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* at = end;
  while (value >= 10 || end - at < least - 1) {
    const char* pair = pairs + 2 * (value % 100);
    *--at = pair[1];
    *--at = pair[0];
    value /= 100;
  }
  if (value > 0 || end - at < least) *--at = static_cast<char>('0' + value);
  return at;
}

// digits as a fixed number with that many decimals, its sign before it;
// null when that takes more than 20 characters.
char* writeFixed(char* out, bool negative, std::uint64_t digits, int decimals) {
  char text[numberTextRoom];
  char* end = text + sizeof text;
  const char* start = writeDigits(end, digits, decimals + 1);  // "0." below 1
  const auto count = static_cast<std::size_t>(end - start);
  const std::size_t length = (negative ? 1 : 0) + count + (decimals > 0 ? 1 : 0);
  if (length > longestFixedText) return nullptr;
  if (negative) *out++ = '-';
  const std::size_t whole = count - static_cast<std::size_t>(decimals);
  std::memcpy(out, start, whole);
  out += whole;
  if (decimals == 0) return out;
  *out++ = '.';
  std::memcpy(out, start + whole, static_cast<std::size_t>(decimals));
  return out + decimals;
}

// The quick way: the digits at the most decimals the value allows, which
// read back to it exactly when the whole number over the power of ten
// (both exact, one correctly rounded division) is the value; then the
// zeros at the end taken off, for the fewest decimals. Null where the value
// needs more digits, or is 0, not finite, or too large.
char* quickShortest(char* out, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < quickLimit) || magnitude == 0.0) return nullptr;
  int decimals = mostDecimalsOf(magnitude);
  // Where the digits read back to the value, the scaled value lies within
  // 0.2 of them, far from a tie: adding a half and cutting off finds them
  // (std::nearbyint would cost more than the rest). Where it finds others,
  // the check below refuses them, so no rounding can change a text.
  auto digits = static_cast<std::uint64_t>(magnitude * powersOfTen[decimals] + 0.5);
  if (static_cast<double>(digits) / powersOfTen[decimals] != magnitude) return nullptr;
  dropTrailingZeros(digits, decimals);
  return writeFixed(out, value < 0, digits, decimals);
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Wide;

// The values the quick way leaves, from 1 up to 10^15, worked out exactly:
// the double is m 2^e, so value times 10^k is m 5^k 2^(e+k), exact in 128
// bits, and so is the middle to each neighbouring double, 5^k 2^(e+k-1) away. The nearest whole number q to the
// scaled value reads back to the value when it lies strictly inside those
// middles; at 15 digits that is the one that can, and its zeros at the end
// taken off make the shortest text; failing that 16 digits, then 17 (the
// nearest of the length, as std::to_chars takes it). A tie, a middle met
// exactly, or a power of two (whose lower middle lies nearer) is left to
// std::to_chars.
struct Scaled {
  std::uint64_t mantissa = 0;
  int exponent = 0;  // value = mantissa 2^exponent
};

Scaled scaledOf(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
  return {(bits & (hidden - 1)) | hidden, static_cast<int>(bits >> 52) - 1075};
}

constexpr auto powersOfFive = [] {
  std::array<std::uint64_t, 17> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = 5 * powers[k - 1];
  return powers;
}();

// The digits of the value at k decimals when they read back to it, none
// when they do not, unsure where std::to_chars must decide.
constexpr std::uint64_t none = 0, unsure = UINT64_MAX;
std::uint64_t nearestReadingBack(const Scaled& value, int k) {
  const int shift = -(value.exponent + k);
  if (k < 0 || k >= static_cast<int>(powersOfFive.size()) || shift <= 0 || shift >= 100) return unsure;
  const std::uint64_t five = powersOfFive[static_cast<std::size_t>(k)];
  const Wide scaled = Wide{value.mantissa} * five;  // value 10^k, in units of 2^-shift
  const Wide unit = Wide{1} << shift, half = unit >> 1;
  const Wide below = scaled >> shift, rest = scaled & (unit - 1);
  if (rest == half) return unsure;
  const Wide nearest = rest > half ? below + 1 : below;
  const Wide at = nearest << shift;
  const Wide off = at > scaled ? at - scaled : scaled - at;  // the middles lie five / 2 away
  if (2 * off == five) return unsure;
  return 2 * off < five ? static_cast<std::uint64_t>(nearest) : none;
}

char* exactShortest(char* out, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1.0 && magnitude < quickLimit)) return nullptr;
  const Scaled scaled = scaledOf(magnitude);
  if (scaled.mantissa == std::uint64_t{1} << 52) return nullptr;
  int wholeDigits = 1;
  while (magnitude >= powersOfTen[wholeDigits]) ++wholeDigits;
  for (const int digitCount : {15, 16, 17}) {
    int decimals = digitCount - wholeDigits;
    std::uint64_t digits = nearestReadingBack(scaled, decimals);
    if (digits == none) continue;
    if (digits == unsure) return nullptr;
    const auto least = static_cast<std::uint64_t>(powersOfTen[digitCount - 1]);
    if (digits < least || digits >= 10 * least) return nullptr;
    dropTrailingZeros(digits, decimals);
    return writeFixed(out, value < 0, digits, decimals);
  }
  return nullptr;
}
#else
char* exactShortest(char*, double) { return nullptr; }
#endif

}  // namespace

char* writeShortestNumber(char* out, double value) {
  if (char* end = quickShortest(out, value)) return end;
  if (char* end = exactShortest(out, value)) return end;
  char* end = out + numberTextRoom;
  auto fixed = std::to_chars(out, end, value, std::chars_format::fixed);
  if (fixed.ec == std::errc() && static_cast<std::size_t>(fixed.ptr - out) <= longestFixedText) return fixed.ptr;
  return std::to_chars(out, end, value).ptr;
}

}  // namespace cogo
