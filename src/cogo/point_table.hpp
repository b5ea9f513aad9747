// The points of a coordinate file as a table for a person: one point a line,
// number, northing, easting, elevation (blank for none) and description,
// the columns aligned.
#pragma once

#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

// The table with its heading line; coordinates and elevations to the
// millimetre.
std::string pointTable(const std::vector<routegen::PointRecord>& points);

}  // namespace cogo
