#include "cogo/csv_writer.hpp"

#include <charconv>

namespace cogo {
namespace {

constexpr std::size_t longestFixedText = 20;
constexpr std::string_view lineEnd = "\r\n";

bool needsQuotes(std::string_view text) {
  if (text.empty()) return false;
  for (char end : {text.front(), text.back()}) {
    if (end == ' ' || end == '\t') return true;
  }
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendField(std::string& out, std::string_view text) {
  if (!needsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendNumber(std::string& out, double value) {
  char digits[32];
  auto fixed = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  if (fixed.ec == std::errc() && static_cast<std::size_t>(fixed.ptr - digits) <= longestFixedText) {
    out.append(digits, fixed.ptr);
    return;
  }
  auto shortest = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, shortest.ptr);
}

}  // namespace

std::string shortestNumberText(double value) {
  std::string text;
  appendNumber(text, value);
  return text;
}

std::string csvField(std::string_view text) {
  std::string field;
  appendField(field, text);
  return field;
}

std::string headerLine(FieldOrder order) {
  std::string line = order == FieldOrder::pnezd ? "Point,Northing,Easting" : "Point,Easting,Northing";
  line += ",Elevation,Description";
  return line += lineEnd;
}

void appendPointLine(std::string& out, const routegen::PointRecord& point, FieldOrder order) {
  char number[16];
  out.append(number, std::to_chars(number, number + sizeof number, point.number).ptr);
  out += ',';
  appendNumber(out, order == FieldOrder::pnezd ? point.northing : point.easting);
  out += ',';
  appendNumber(out, order == FieldOrder::pnezd ? point.easting : point.northing);
  out += ',';
  if (point.elevation != routegen::noElevation) appendNumber(out, point.elevation);
  out += ',';
  appendField(out, point.description);
  out += lineEnd;
}

}  // namespace cogo
