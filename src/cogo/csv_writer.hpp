// Writing points as CSV lines (RFC 4180, CR LF line ends), with numbers in the
// shortest text that reads back to the same double, so that a file exported
// and imported again holds the same bytes in every record.
#pragma once

#include <string>
#include <string_view>

#include "cogo/field_order.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

// The shortest decimal text that reads back to the same double: fixed
// notation when that takes at most 20 characters, else with an exponent
// ("1e-300"). -0.0 gives "-0".
std::string shortestNumberText(double value);

// The field as CSV writes it: in double quotes, with every quote doubled, when
// it holds a comma, a quote or a line end, or starts or ends with a blank.
std::string csvField(std::string_view text);

// The header line of a point table in the order given, with its line end.
std::string headerLine(FieldOrder order);

// Appends the point's line with its line end: number, the two coordinates in
// the order given, the elevation (empty for none), the description.
void appendPointLine(std::string& out, const routegen::PointRecord& point, FieldOrder order);

}  // namespace cogo
