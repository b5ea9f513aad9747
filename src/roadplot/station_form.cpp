/*
 * Reads a station out of a point's description by splitting it at the side marker and checking
 * what follows; a description of another form gives nullopt.
 */
#include "roadplot/station_form.hpp"

#include "common/text/plain_text.hpp"
#include "common/text/text_forms.hpp"

namespace roadplot {
namespace {

using text::allDigits;

// Digits with at most one ".", and at least one digit before it.
bool isPlainDecimal(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return !text.empty() && allDigits(text);
  return point > 0 && allDigits(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

}  // namespace

std::optional<double> stakedStation(std::string_view description) {
  std::size_t marker = description.find("\\Rt");
  if (marker == std::string_view::npos) marker = description.find("\\Lt");
  if (marker == std::string_view::npos) return std::nullopt;
  // The marker is three characters long: "12+34.56\Rt5.00" splits into "12+34.56" and "5.00". An
  // empty offset still counts as staked.
  const std::string_view offset = description.substr(marker + 3);
  if (!offset.empty() && !isPlainDecimal(offset)) return std::nullopt;
  return text::stationFromText(description.substr(0, marker));
}

}  // namespace roadplot
