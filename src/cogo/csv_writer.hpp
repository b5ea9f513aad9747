// Writing points as CSV lines (RFC 4180, CR LF line ends), with numbers in the
// shortest text that reads back to the same double, so that a file exported
// and imported again holds the same bytes in every record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cogo/field_order.hpp"
#include "cogo/shortest_number.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/record_layout.hpp"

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

// Appends the point's line, as writePointLine writes it.
void appendPointLine(std::string& out, const routegen::PointRecord& point, FieldOrder order);

// A point as its record holds it, the description where the record has it.
struct PointFields {
  std::int32_t number = routegen::emptyRecordNumber;
  double northing = 0.0;
  double easting = 0.0;
  double elevation = routegen::noElevation;
  std::string_view description;
};

// The most bytes a point line takes: the number, three numbers, the
// description with every byte a doubled quote, the commas and the line end.
inline constexpr std::size_t longestPointLine = 11 + 3 * numberTextRoom + 2 + 2 * routegen::descriptionSize + 4 + 2;

// Writes the point's line with its line end at out (room for
// longestPointLine bytes): number, the two coordinates in the order given,
// the elevation (empty for none), the description. The end of it.
char* writePointLine(char* out, const PointFields& point, FieldOrder order);

}  // namespace cogo
