/*
 * Formats points as text rows whose column widths are gathered beforehand. Measuring and writing
 * both go through rowOf, so a width fits the very text that is later printed. Every point to be
 * written must have been measured before the heading goes out, or the columns do not line up.
 */
#include "cogo/point_table.hpp"

#include <algorithm>

#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

// The description is not among the measured columns: it stands last and needs no padding.
constexpr std::size_t numberColumns = 4;
using Row = std::array<std::string, numberColumns + 1>;

Row rowOf(const routegen::PointRecord& point) {
  const bool hasElevation = point.elevation != routegen::noElevation;
  return Row{text::wholeText(point.number), text::threeDecimalText(point.northing),
             text::threeDecimalText(point.easting),
             hasElevation ? text::threeDecimalText(point.elevation) : "", point.description};
}

// The numbers right-aligned, two blanks apart; the description after them.
void appendLine(std::string& out, const Row& row, const std::array<std::size_t, numberColumns>& widths) {
  std::string line;
  for (std::size_t c = 0; c < numberColumns; ++c) {
    if (c > 0) line += "  ";
    // The difference is unsigned, so no cell may be wider than its column. With width 5, the
    // number 42 gets three blanks before it.
    line += std::string(widths[c] - row[c].size(), ' ') + row[c];
  }
  line += "  " + row[numberColumns];
  // A row without description, and perhaps without elevation, would otherwise end in padding.
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + '\n';
}

}  // namespace

void PointTable::measure(const routegen::PointRecord& point) {
  const Row row = rowOf(point);
  for (std::size_t c = 0; c < numberColumns; ++c) widths_[c] = std::max(widths_[c], row[c].size());
}

void PointTable::appendHeading(std::string& out) const {
  appendLine(out, Row{"Point", "Northing", "Easting", "Elevation", "Description"}, widths_);
}

void PointTable::appendRow(std::string& out, const routegen::PointRecord& point) const {
  appendLine(out, rowOf(point), widths_);
}

std::string pointTable(const std::vector<routegen::PointRecord>& points) {
  PointTable table;
  for (const routegen::PointRecord& point : points) table.measure(point);
  std::string out;
  table.appendHeading(out);
  for (const routegen::PointRecord& point : points) table.appendRow(out, point);
  return out;
}

}  // namespace cogo
