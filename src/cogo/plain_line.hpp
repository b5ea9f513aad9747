// The quick reading of a point line of the common form: four fields of
// numbers without quotes, then the description, plain or in quotes, all on
// one line (CsvReader::shortLine). It gives the point only when the line
// passes every check; every other line is left to the general reading, which
// gives the same numbers and says why a line is refused.
#pragma once

#include <string_view>

#include "cogo/field_order.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

// The text without the blanks and tabs around it.
inline std::string_view trimmedField(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool isControl(char c);

// The point on the line into point (whose description keeps its room from
// one line to the next); false when the line is for the general reading.
bool readPlainPoint(std::string_view line, char separator, FieldOrder order, routegen::PointRecord& point);

}  // namespace cogo
