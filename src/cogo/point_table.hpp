// The points of a coordinate file as a table for a person: one point a line,
// number, northing, easting, elevation (blank for none) and description,
// the columns aligned.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

// A table made in two passes over the points, so that no point need be
// kept: every point measured first, then the lines written.
class PointTable {
 public:
  void measure(const routegen::PointRecord& point);
  void appendHeading(std::string& out) const;
  void appendRow(std::string& out, const routegen::PointRecord& point) const;

 private:
  static constexpr std::size_t numberColumns = 4;
  std::array<std::size_t, numberColumns> widths_{5, 8, 7, 9};  // the headings' own widths
};

// The whole table with its heading line; coordinates and elevations to the
// millimetre.
std::string pointTable(const std::vector<routegen::PointRecord>& points);

}  // namespace cogo
