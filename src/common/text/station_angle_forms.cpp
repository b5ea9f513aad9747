// Station text, comma station text, angle text and three-decimal text.
#include <algorithm>
#include <charconv>
#include <cmath>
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

// The station in hundredths, rounded to the nearest, ties to even. Every
// station of a real road takes the integer rounding, which rounds as
// nearbyintl does without its costly guard of the floating-point flags
// (nothing here reads them); it is the per-point path of staking.
long double hundredthsOf(double station) {
  const long double product = static_cast<long double>(station) * 100.0L;
  if (std::fabs(product) < 9.2e18L) return static_cast<long double>(std::llrintl(product));
  return std::nearbyintl(product);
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
  // Hundredths: the product is exact in long double (64-bit mantissa) and is
  // rounded once, ties to even; a product rounded to double first would turn
  // 1234.565 into 123456 instead of 123457.
  const long double hundredths = hundredthsOf(station);
  // At least five digits, zeros in front: 5 hundredths show as 0+00.05.
  constexpr std::size_t least = 5;
  char digits[least + digitRoom];
  std::fill_n(digits, least, '0');
  const std::size_t written = putWholeDigits(std::fabs(hundredths), digits + least);
  const std::size_t k = std::max(least, written);
  const char* g = digits + least + written - k;
  // Put together here and appended at once: every staked point's description
  // begins with it.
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
