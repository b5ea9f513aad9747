// Station text, comma station text, angle text and three-decimal text.
#include <charconv>
#include <cmath>
#include <string>

#include "common/text/text_forms.hpp"
#include "common/text/plain_text.hpp"

namespace text {

namespace {

// The decimal digits of a non-negative whole number held in a long double.
// Any finite value is written in full, so large stations need no 32-bit limit.
std::string wholeDigits(long double whole) {
  // The common case, a whole number that fits in 64 bits, takes the fast
  // integer path; only huge values need the long double conversion.
  if (whole < 9.2e18L) return std::to_string(static_cast<unsigned long long>(whole));
  char buffer[5000];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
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
  if (!std::isfinite(station)) return nonFiniteText(station);
  const char separator = station < 0 ? '-' : '+';
  // Hundredths: the product is exact in long double (64-bit mantissa) and is
  // rounded once, ties to even; a product rounded to double first would turn
  // 1234.565 into 123456 instead of 123457.
  const long double hundredths = std::nearbyintl(static_cast<long double>(station) * 100.0L);
  const long double magnitude = std::fabs(hundredths);
  std::string g = wholeDigits(magnitude);
  if (magnitude < 10000.0L) g.insert(0, 5 - g.size(), '0');
  const std::size_t k = g.size();
  return (hundredths < 0 ? "-" : "") + g.substr(0, k - 4) + separator + g.substr(k - 4, 2) + "." +
         g.substr(k - 2);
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
