// The vertical offset grammar: "S" or a percentage, a bracketed slope
// distance, and a constant.
#include "routegen/staking/offsets.hpp"

#include <cmath>

#include "common/text/number_checks.hpp"
#include "common/text/offset_expression.hpp"
#include "common/text/plain_text.hpp"

namespace routegen {
namespace {

// The superelevation form: a leading "S" takes the cross slope from the
// superelevation table of the offset's side at every station.
std::string superelevationForm(VerticalOffset& v, double horizontal, const SuperelevationTables& tables,
                               std::string& rest) {
  v.superelevationSlope = true;
  rest.erase(0, 1);
  if (!tables.available) return "No valid superelevation file was found.";
  if (horizontal < 0 && tables.leftCount == 0) return "No superelevations on the left side.";
  if (horizontal > 0 && tables.rightCount == 0) return "No superelevations on the right side.";
  return {};
}

// The percentage form "2%": a sign or digit first, then digits and at most one ".".
bool percentageForm(VerticalOffset& v, std::string& rest) {
  v.superelevationSlope = false;
  v.crossSlope = 0;
  const auto percent = rest.find('%');
  if (percent == std::string::npos) return true;
  if (percent == 0) return false;
  const char lead = rest[0];
  if (!(lead == '+' || lead == '-' || lead == '.' || text::isDigit(lead))) return false;
  int points = lead == '.' ? 1 : 0;
  for (std::size_t i = 1; i < percent; ++i) {
    const char c = rest[i];
    if (c == '.') ++points;
    else if (!text::isDigit(c)) return false;
  }
  if (points > 1) return false;
  // Digits enough to overflow a double give no slope.
  const double percentage = text::numericValue(rest.substr(0, percent));
  if (!std::isfinite(percentage)) return false;
  v.crossSlope = percentage / 100;
  rest.erase(0, percent + 1);
  return true;
}

// The bracketed slope distance "(12)". Returns false for a bad bracket.
bool slopeDistanceForm(VerticalOffset& v, std::string& rest) {
  const auto close = rest.find(')');
  if (close == std::string::npos) return false;
  const std::string bracket = rest.substr(1, close - 1);
  rest.erase(0, close + 1);
  if (bracket.empty()) return false;
  const auto value = offsetDistance(bracket);
  if (!value) return false;
  v.slopeDistance = *value;
  return true;
}

}  // namespace

std::optional<double> offsetDistance(const std::string& text) {
  const auto value = text::evaluateOffsetExpression(text);
  if (!value.valid || text::withoutBlanks(text).empty()) return std::nullopt;
  return value.value;
}

std::string interpretVerticalOffset(VerticalOffset& terms, double horizontal, const SuperelevationTables& tables,
                                    const std::string& typed) {
  const std::string failure = typed + " is an invalid vertical offset.";
  std::string rest = text::withoutBlanks(typed);
  std::string message;
  if (!rest.empty() && (rest[0] == 'S' || rest[0] == 's')) {
    message = superelevationForm(terms, horizontal, tables, rest);
  } else if (!percentageForm(terms, rest)) {
    message = failure;
  }
  if (message.empty() && !rest.empty() && rest[0] == '(') {
    if (!slopeDistanceForm(terms, rest)) message = failure;
  } else {
    terms.slopeDistance = horizontal;
  }
  if (message.empty()) {
    if (rest.empty()) {
      terms.constant = 0;
    } else if (const auto value = offsetDistance(rest)) {
      terms.constant = *value;
    } else {
      message = failure;
    }
  }
  return message;
}

}  // namespace routegen
