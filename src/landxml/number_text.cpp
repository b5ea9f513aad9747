#include "landxml/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace landxml {

std::string exactText(double value) {
  // A double in fixed notation needs at most 309 digits before the point and
  // about 770 after it.
  char buffer[1100];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string fixedText(double value, int places) {
  if (!std::isfinite(value) || std::abs(value) >= 1e15) return exactText(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
  return buffer;
}

std::string stationTextWithPlaces(double station, int places) {
  std::string digits = fixedText(std::abs(station), places);
  std::size_t point = digits.find('.');
  if (point == std::string::npos) return exactText(station);  // too large for a station text
  while (point < 3) {
    digits.insert(0, 1, '0');
    ++point;
  }
  digits.insert(point - 2, 1, '+');
  return (station < 0 ? "-" : "") + digits;
}

}  // namespace landxml
