// Standard number text, whole-number text and compact decimal text.
#include "common/text/text_forms.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/text/plain_text.hpp"

namespace text {

namespace {

// The kept digits of a magnitude: digits D (no trailing zeros) and the decimal
// exponent e of the last one, so that the magnitude is D times ten to the e.
struct KeptDigits {
  std::string digits;
  int exponent;
};

// Rounds the exact decimal value of a positive finite double to 16
// significant digits, a half in the 17th digit rounding up in magnitude.
KeptDigits sixteenDigits(double magnitude) {
  // 780 digits after the first hold every digit of any double exactly, so the
  // 17th digit and all that follow are the true ones.
  char buffer[800];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, 780);
  const std::string text(buffer, result.ptr);
  const auto mark = text.find('e');
  int firstExponent = std::atoi(text.c_str() + mark + 1);

  std::string digits = text.substr(0, 1) + text.substr(2, 15);
  // The 17th digit alone decides: 5 or more is a half or more, which rounds up.
  if (text[17] >= '5') {
    int i = 15;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++firstExponent;
    }
  }
  const auto last = digits.find_last_not_of('0');
  digits.erase(last + 1);
  return {digits, firstExponent - static_cast<int>(digits.size()) + 1};
}

std::string fixedNotation(const KeptDigits& kept) {
  const int n = static_cast<int>(kept.digits.size());
  const int e = kept.exponent;
  if (n + e <= 0) return "." + std::string(-(n + e), '0') + kept.digits;
  if (e >= 0) return kept.digits + std::string(e, '0');
  return kept.digits.substr(0, n + e) + "." + kept.digits.substr(n + e);
}

std::string exponentNotation(const KeptDigits& kept) {
  const int n = static_cast<int>(kept.digits.size());
  std::string out = kept.digits.substr(0, 1);
  if (n > 1) out += "." + kept.digits.substr(1);
  const int power = kept.exponent + n - 1;
  out += power < 0 ? "D-" : "D+";
  const std::string powerDigits = std::to_string(std::abs(power));
  out += (powerDigits.size() < 2 ? "0" : "") + powerDigits;
  return out;
}

// The single-precision 0.1 that separates the two paths of the compact text.
constexpr double kCompactLimit = static_cast<double>(0.1F);

}  // namespace

std::string numberText(std::int32_t value) {
  const std::int64_t wide = value;
  return (wide < 0 ? "-" : " ") + std::to_string(wide < 0 ? -wide : wide);
}

std::string numberText(double value) {
  if (!std::isfinite(value)) return (std::signbit(value) ? "" : " ") + nonFiniteText(value);
  if (value == 0.0) return " 0";
  const KeptDigits kept = sixteenDigits(std::fabs(value));
  const int n = static_cast<int>(kept.digits.size());
  const bool fixed = std::abs(kept.exponent) <= 16 && n + kept.exponent <= 16;
  return (std::signbit(value) ? "-" : " ") + (fixed ? fixedNotation(kept) : exponentNotation(kept));
}

std::string wholeText(std::int64_t value) {
  FixedText text;
  appendWholeText(text, value);
  return std::string(text.view());
}

void appendWholeText(FixedText& out, std::int64_t value) {
  char digits[24];
  out.append(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
}

std::string compactText(double value) {
  if (!(std::fabs(value) <= kCompactLimit) || value == 0.0) {
    return withoutBlanks(numberText(value));
  }
  // Small rates: expand the fraction digit by digit, so that no exponent
  // appears and the digits stop after sixteen places.
  std::string out = value < 0 ? "-." : ".";
  double f = std::fabs(value);
  for (int place = 0; place < 16; ++place) {
    f = (f - std::trunc(f)) * 10.0;
    out += static_cast<char>('0' + static_cast<int>(std::trunc(f)));
  }
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') return "0";
  return out;
}

}  // namespace text
