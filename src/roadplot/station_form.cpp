#include "roadplot/station_form.hpp"

#include <charconv>
#include <string>

namespace roadplot {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Digits with at most one ".", and at least one digit before it.
bool isPlainDecimal(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return !text.empty() && allDigits(text);
  return point > 0 && allDigits(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

double decimalValue(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<double> stationFromText(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t separator = text.find(negative ? '-' : '+');
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view hundreds = text.substr(0, separator);
  const std::string_view rest = text.substr(separator + 1);
  if (!allDigits(hundreds) || rest.size() < 2 || !isDigit(rest[0]) || !isDigit(rest[1])) return std::nullopt;
  if (rest.size() > 2 && (rest[2] != '.' || !allDigits(rest.substr(3)))) return std::nullopt;
  const double value = decimalValue(hundreds) * 100.0 + decimalValue(rest);
  return negative ? -value : value;
}

std::optional<double> stakedStation(std::string_view description) {
  std::size_t marker = description.find("\\Rt");
  if (marker == std::string_view::npos) marker = description.find("\\Lt");
  if (marker == std::string_view::npos) return std::nullopt;
  const std::string_view offset = description.substr(marker + 3);
  if (!offset.empty() && !isPlainDecimal(offset)) return std::nullopt;
  return stationFromText(description.substr(0, marker));
}

}  // namespace roadplot
