/*
 * Turns a table of strings into text in two ways, and numbers into strings for it. The aligned
 * form measures the columns over header and rows before it lays out a line; the CSV form needs no
 * widths and sends each cell through cogo::csvField.
 */
#include "stakeout/table.hpp"

#include <algorithm>
#include <charconv>

#include "cogo/csv_writer.hpp"

namespace stakeout {
namespace {

void appendLine(std::string& out, const std::vector<std::string>& row, const Table& table,
                const std::vector<std::size_t>& widths) {
  const std::size_t start = out.size();
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const std::string& cell = c < row.size() ? row[c] : std::string();
    if (c > 0) out += "  ";
    // The difference is unsigned; it cannot wrap because alignedText took the width from these
    // same cells.
    const std::string pad(widths[c] - cell.size(), ' ');
    out += table.rightAligned[c] ? pad + cell : cell + pad;
  }
  const std::size_t end = out.find_last_not_of(' ');
  // A line of blanks alone is cut back to start, which leaves the lines before it whole.
  out.resize(end == std::string::npos || end < start ? start : end + 1);
  out += '\n';
}

void appendCsv(std::string& out, const std::vector<std::string>& row) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c > 0) out += ',';
    out += cogo::csvField(row[c]);
  }
  out += "\r\n";
}

}  // namespace

std::string alignedText(const Table& table) {
  std::vector<std::size_t> widths(table.header.size(), 0);
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = table.header[c].size();
  for (const auto& row : table.rows) {
    // Cells beyond the header's columns are neither measured nor printed here, though csvText
    // writes them.
    for (std::size_t c = 0; c < widths.size() && c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out;
  appendLine(out, table.header, table, widths);
  for (const auto& row : table.rows) appendLine(out, row, table, widths);
  return out;
}

std::string csvText(const Table& table) {
  std::string out;
  appendCsv(out, table.header);
  for (const auto& row : table.rows) appendCsv(out, row);
  return out;
}

std::string fixed(double value, int decimals) {
  char digits[400];  // room for the largest double in fixed notation
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  std::string text(digits, result.ptr);
  // To four decimals -0.00001 gives "-0.0000" and loses its sign; "-0.0001" holds a 1 and keeps
  // it.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

}  // namespace stakeout
