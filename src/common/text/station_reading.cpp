// Stations read back from the station text: the form the programs show and
// write into the descriptions of staked points, which surveyors type too.
#include <charconv>
#include <cmath>
#include <string>

#include "common/text/plain_text.hpp"
#include "common/text/text_forms.hpp"

namespace text {

std::optional<double> stationFromText(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t separator = text.find(negative ? '-' : '+');
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view hundreds = text.substr(0, separator);
  const std::string_view rest = text.substr(separator + 1);
  if (!allDigits(hundreds) || rest.size() < 2 || !allDigits(rest.substr(0, 2))) return std::nullopt;
  if (rest.size() > 2 && (rest[2] != '.' || !allDigits(rest.substr(3)))) return std::nullopt;
  // The hundreds and the remainder joined into one decimal and converted once,
  // so that "12+34.56" gives the very double that "1234.56" does.
  const std::string decimal = std::string(negative ? "-" : "") + std::string(hundreds) + std::string(rest);
  double value = 0.0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (error != std::errc() || end != decimal.data() + decimal.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace text
