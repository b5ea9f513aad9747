// The header row of a CSV file of points, read for the names of its columns.
#pragma once

#include <optional>
#include <string>

#include "cogo/csv_reader.hpp"
#include "cogo/field_order.hpp"

namespace cogo {

struct HeaderReading {
  FieldOrder order = FieldOrder::pnezd;  // the order to read the point lines in
  std::string refusal;                   // why the header cannot be taken; empty when it can
};

// Names a column can have, in any letter case and with blanks, "_", "-",
// "." and "#" left out: point (P, PT, PNT, NO, ID, NAME, NUMBER ...),
// northing (N, NORTH), easting (E, EAST), elevation (Z, ELEV, EL, H, HEIGHT,
// RL), description (D, DESC, CODE, NOTE). X and Y are not read: which of them
// is the easting differs between countries. A column of another name says
// nothing. Northing and easting in columns 2 and 3 give the order, unless
// the order is given, which they must then agree with; a known name in a
// column where a point line cannot have it is refused.
HeaderReading readHeaderRow(const CsvRecord& header, std::optional<FieldOrder> given);

}  // namespace cogo
