// Station text, comma station text, angle text and three-decimal text.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/text/text_forms.hpp"
#include "common/text/plain_text.hpp"

namespace text {

namespace {

// Room for the digits of every whole number reached here: a double in
// hundredths has at most 311.
constexpr std::size_t digitRoom = 400;

// Writes the decimal digits of a non-negative whole number held in a long
// double into out (room for digitRoom) and returns their count. Any finite
// value is written in full, so large stations need no 32-bit limit.
std::size_t putWholeDigits(long double whole, char* out) {
  // The common case, a whole number that fits in 64 bits, takes the fast
  // integer path; only huge values need the long double conversion.
  if (whole < 9.2e18L) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + digitRoom, static_cast<unsigned long long>(whole)).ptr - out);
  }
  return static_cast<std::size_t>(
      std::to_chars(out, out + digitRoom, whole, std::chars_format::fixed, 0).ptr - out);
}

// |station| in hundredths, rounded to the nearest, ties to even, for
// stations below 2^50 in size (every station of a real road): the double is
// m x 2^-k with a whole m of at most 53 bits and k of at least 3, so 100 m
// fits in 64 bits and the rounding is a shift of it. The same whole number as
// the product in long double (exact, 64-bit mantissa) rounded once, without
// the x87 instructions every staked point would pay for.
constexpr double integerHundredthsLimit = 0x1p50;

std::uint64_t roundedHundredths(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52) & 0x7ff;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int k = 1075 - (biased == 0 ? 1 : biased);
  // Below 2^-9 the product is less than half a hundredth: 100 m < 2^60.
  if (k >= 62) return 0;
  const std::uint64_t product = m * 100;
  std::uint64_t whole = product >> k;
  const std::uint64_t rest = product & ((std::uint64_t{1} << k) - 1);
  const std::uint64_t half = std::uint64_t{1} << (k - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  return whole;
}

// The station text of a station below 2^50 in size, written from its last
// digit back to its first and appended at once: every staked point's
// description begins with it. Two digits after the point, two before it,
// then the separator and the hundreds (at least one digit): 5 hundredths
// show as 0+00.05.
void appendSmallStationText(FixedText& out, double station, char separator) {
  std::uint64_t hundredths = roundedHundredths(std::fabs(station));
  const bool negative = station < 0 && hundredths != 0;
  char text[32];
  char* const end = text + sizeof text;
  char* p = end;
  // Two digits at a time: 0..99 as its two characters.
  auto putTwoDigits = [&](unsigned twoDigits) {
    *--p = static_cast<char>('0' + twoDigits % 10);
    *--p = static_cast<char>('0' + twoDigits / 10);
  };
  putTwoDigits(static_cast<unsigned>(hundredths % 100));
  *--p = '.';
  putTwoDigits(static_cast<unsigned>(hundredths / 100 % 100));
  *--p = separator;
  std::uint64_t hundreds = hundredths / 10000;
  while (hundreds >= 100) {
    putTwoDigits(static_cast<unsigned>(hundreds % 100));
    hundreds /= 100;
  }
  if (hundreds >= 10) {
    putTwoDigits(static_cast<unsigned>(hundreds));
  } else {
    *--p = static_cast<char>('0' + hundreds);
  }
  if (negative) *--p = '-';
  out.append(std::string_view(p, static_cast<std::size_t>(end - p)));
}

std::string wholeDigits(long double whole) {
  char digits[digitRoom];
  return std::string(digits, putWholeDigits(whole, digits));
}

// Appends the last two digits of the integer part of d and leaves its fraction.
double appendTwoDigits(std::string& out, double d) {
  const double whole = std::trunc(d);
  const int lastTwo = static_cast<int>(std::fmod(whole, 100.0));
  out += static_cast<char>('0' + lastTwo / 10);
  out += static_cast<char>('0' + lastTwo % 10);
  return d - whole;
}

}  // namespace

std::string stationText(double station) {
  FixedText text;
  appendStationText(text, station);
  return std::string(text.view());
}

void appendStationText(FixedText& out, double station) {
  if (!std::isfinite(station)) return out.append(nonFiniteText(station));
  const char separator = station < 0 ? '-' : '+';
  if (std::fabs(station) < integerHundredthsLimit) return appendSmallStationText(out, station, separator);
  // The product is exact in long double and is rounded once, ties to even; a
  // product rounded to double first could land on the other hundredth.
  const long double hundredths = std::nearbyintl(static_cast<long double>(station) * 100.0L);
  // At least five digits, zeros in front: 5 hundredths show as 0+00.05.
  constexpr std::size_t least = 5;
  char digits[least + digitRoom];
  std::fill_n(digits, least, '0');
  const std::size_t written = putWholeDigits(std::fabs(hundredths), digits + least);
  const std::size_t k = std::max(least, written);
  const char* g = digits + least + written - k;
  char text[least + digitRoom + 3];
  char* end = text;
  if (hundredths < 0) *end++ = '-';
  end = std::copy(g, g + k - 4, end);
  *end++ = separator;
  end = std::copy(g + k - 4, g + k - 2, end);
  *end++ = '.';
  end = std::copy(g + k - 2, g + k, end);
  out.append(std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::string commaStationText(double station) {
  if (!std::isfinite(station)) return nonFiniteText(station);
  const bool negative = station < 0;
  const std::string t = compactText(std::fabs(station));
  const std::size_t point = t.find('.');
  const std::size_t lead = point == std::string::npos ? t.size() : point;  // digits before the point
  std::string head = "0,";
  std::string tail = t;
  if (lead >= 3) {
    head = t.substr(0, lead - 2) + ",";
    tail = t.substr(lead - 2);
  }
  if (negative) {
    head.insert(0, "-");
    tail.insert(0, "-");
  }
  return withoutBlanks(head + tail);
}

std::string angleText(double radians) {
  if (!std::isfinite(radians)) return nonFiniteText(radians);
  double d = radians * 180.0 / pi;
  // fmod is exact and leaves what whole turns of 360 would leave; it only
  // spares the loops below from running without end on huge angles.
  d = std::fmod(d, 360.0);
  while (!(d >= 0)) d += 360.0;
  while (d >= 360.0) d -= 360.0;

  const double degrees = std::trunc(d);
  std::string out = numberText(static_cast<std::int32_t>(degrees)) + ".";
  d = appendTwoDigits(out, (d - degrees) * 60.0 + 100.0);  // minutes
  d = appendTwoDigits(out, d * 60.0 + 100.0);              // seconds
  const std::string fraction = compactText(d);
  const std::size_t point = fraction.find('.');
  out += point == std::string::npos ? fraction : fraction.substr(point + 1);
  return withoutBlanks(out);
}

std::string threeDecimalText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  const double a = std::fabs(value);
  // The whole part stays a double (exact for every finite value), so values
  // past the 32-bit range keep all their digits.
  double whole = std::trunc(a);
  // Thousandths plus 1000 in long double (64-bit mantissa), rounded once,
  // ties to even: 0.0195 gives 1020, 0.0005 gives 1000.
  const long double f = std::nearbyintl(static_cast<long double>(a - whole) * 1000.0L + 1000.0L);
  if (f == 2000.0L) whole += 1.0;
  const std::string thousandths = wholeDigits(f).substr(1);
  return (value < 0 ? "-" : "") + wholeDigits(whole) + "." + thousandths;
}

}  // namespace text
