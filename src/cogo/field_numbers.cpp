#include "cogo/field_numbers.hpp"

#include <cstring>
#include <limits>

#include "common/cli/arguments.hpp"

namespace cogo {
namespace {

// Up to 15 digits the whole number is exact as a double (below 2^53), up to
// 18 as a signed 64-bit number and as a long double of 64 digits.
constexpr int mostExactDigits = 15;
constexpr int mostQuickDigits = 18;
constexpr double powersOfTen[mostExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr long double longPowersOfTen[mostQuickDigits + 1] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

// The digits from at on, added to the whole number; the count of them.
int readDigits(const char*& at, const char* end, std::uint64_t& whole) {
  const char* start = at;
  for (; at != end && static_cast<unsigned char>(*at - '0') < 10; ++at) {
    whole = whole * 10 + static_cast<unsigned>(*at - '0');
  }
  return static_cast<int>(at - start);
}

// The whole number over 10^decimals, correctly rounded to a double; none
// where that is not told quickly. Up to 15 digits both are exact doubles and
// one division rounds correctly. Up to 18 both are exact long doubles of 64
// digits (the x87 unit), and so is their quotient rounded to 64 digits;
// rounding that to a double is right unless those 64 digits fall exactly on
// the middle between two doubles (the last 11 bits 10000000000). Where the
// unit rounds to 53 digits, the quotient is the correct double itself.
std::optional<double> quotient(std::uint64_t whole, int digits, int decimals) {
  if (digits <= mostExactDigits) return static_cast<double>(whole) / powersOfTen[decimals];
  if constexpr (std::numeric_limits<long double>::digits != 64) return std::nullopt;
  // long double: the 64-bit quotient, see above
  const long double exact = static_cast<long double>(static_cast<std::int64_t>(whole)) / longPowersOfTen[decimals];
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, &exact, sizeof mantissa);  // the low 8 bytes of the x87 form
  if ((mantissa & 0x7ff) == 0x400) return std::nullopt;
  return static_cast<double>(exact);
}

// "-"? DIGITS ("." DIGITS)? with at most 18 digits in all.
std::optional<double> quickDecimal(std::string_view text) {
  const char* at = text.data();
  const char* end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  std::uint64_t whole = 0;
  const int wholeDigits = readDigits(at, end, whole);
  int decimals = 0;
  if (wholeDigits > 0 && at != end && *at == '.') {
    ++at;
    decimals = readDigits(at, end, whole);
    if (decimals == 0) return std::nullopt;
  }
  if (wholeDigits == 0 || at != end || wholeDigits + decimals > mostQuickDigits) return std::nullopt;
  const std::optional<double> value = quotient(whole, wholeDigits + decimals, decimals);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

}  // namespace

std::optional<double> fieldNumber(std::string_view text) {
  if (const auto quick = quickDecimal(text)) return quick;
  return cli::parseNumber(text);
}

std::optional<std::int64_t> fieldWholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  std::uint64_t whole = 0;
  const char* at = text.data();
  if (text.empty() || text.size() > static_cast<std::size_t>(mostQuickDigits) ||
      readDigits(at, text.data() + text.size(), whole) != static_cast<int>(text.size())) {
    return cli::parseWholeNumber(text, low, high);
  }
  const auto value = static_cast<std::int64_t>(whole);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace cogo
