#include "cogo/point_table.hpp"

#include <algorithm>
#include <array>

#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

constexpr std::size_t numberColumns = 4;
using Row = std::array<std::string, numberColumns + 1>;

Row rowOf(const routegen::PointRecord& point) {
  const bool hasElevation = point.elevation != routegen::noElevation;
  return Row{text::wholeText(point.number), text::threeDecimalText(point.northing),
             text::threeDecimalText(point.easting),
             hasElevation ? text::threeDecimalText(point.elevation) : "", point.description};
}

// The numbers right-aligned, two blanks apart; the description after them.
void appendRow(std::string& out, const Row& row, const std::array<std::size_t, numberColumns>& widths) {
  std::string line;
  for (std::size_t c = 0; c < numberColumns; ++c) {
    if (c > 0) line += "  ";
    line += std::string(widths[c] - row[c].size(), ' ') + row[c];
  }
  line += "  " + row[numberColumns];
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + '\n';
}

}  // namespace

std::string pointTable(const std::vector<routegen::PointRecord>& points) {
  std::vector<Row> rows{Row{"Point", "Northing", "Easting", "Elevation", "Description"}};
  for (const routegen::PointRecord& point : points) rows.push_back(rowOf(point));
  std::array<std::size_t, numberColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < numberColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out;
  for (const Row& row : rows) appendRow(out, row, widths);
  return out;
}

}  // namespace cogo
