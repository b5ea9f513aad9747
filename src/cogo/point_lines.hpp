// The point lines of a CSV file, each checked as the coordinate file needs
// it: a point number from 1 to 2147483647, northing and easting finite
// numbers and not both 0, the elevation a finite number or empty, the
// description at most 16 bytes without control characters, no number twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cogo/field_order.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

struct CsvPoint {
  long line = 0;
  routegen::PointRecord point;
};

// A line that cannot be imported, and why, in words for the surveyor.
struct LineRefusal {
  long line = 0;
  std::string reason;
};

struct PointLines {
  std::vector<CsvPoint> points;       // in the order of the file
  std::vector<LineRefusal> refusals;  // in the order of the file
};

// Every record of the CSV text: a first line whose first field is not a
// number is a header row and is passed over; every other line is a point or
// a refusal. Unquoted fields lose the blanks around them; a quoted
// description is taken as it stands.
PointLines readPointLines(std::string_view text, FieldOrder order);

}  // namespace cogo
