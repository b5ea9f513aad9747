/*
 * Turns a point into one CSV line by writing straight into a caller's buffer. The writers take a
 * place to write at, check no bounds and return the end of what they wrote, so each call starts
 * where the one before stopped. csvField and appendPointLine reserve room for the worst case first
 * and keep only the part that was written.
 */
#include "cogo/csv_writer.hpp"

#include <charconv>
#include <cstring>

namespace cogo {
namespace {

constexpr std::string_view lineEnd = "\r\n";

bool needsQuotes(std::string_view text) {
  // front() and back() below need at least one character; an empty field stands bare.
  if (text.empty()) return false;
  for (char end : {text.front(), text.back()}) {
    if (end == ' ' || end == '\t') return true;
  }
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

// The field at out, which has room for twice its length and two; the end.
char* writeField(char* out, std::string_view text) {
  if (!needsQuotes(text)) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  *out++ = '"';
  for (char c : text) {
    if (c == '"') *out++ = '"';
    *out++ = c;
  }
  *out++ = '"';
  return out;
}

}  // namespace

std::string shortestNumberText(double value) {
  char text[numberTextRoom];
  return std::string(text, writeShortestNumber(text, value));
}

std::string csvField(std::string_view text) {
  // Room for every byte doubled and the two outer quotes: a"b takes 6 of the 8 bytes reserved.
  std::string field(2 * text.size() + 2, '\0');
  field.resize(static_cast<std::size_t>(writeField(field.data(), text) - field.data()));
  return field;
}

std::string headerLine(FieldOrder order) {
  std::string line = order == FieldOrder::pnezd ? "Point,Northing,Easting" : "Point,Easting,Northing";
  line += ",Elevation,Description";
  return line += lineEnd;
}

char* writePointLine(char* out, const PointFields& point, FieldOrder order) {
  // 11 characters hold the longest 32-bit number, -2147483648.
  out = std::to_chars(out, out + 11, point.number).ptr;
  *out++ = ',';
  out = writeShortestNumber(out, order == FieldOrder::pnezd ? point.northing : point.easting);
  *out++ = ',';
  out = writeShortestNumber(out, order == FieldOrder::pnezd ? point.easting : point.northing);
  *out++ = ',';
  // The comma after it is written either way, so a point with no elevation still has five fields.
  if (point.elevation != routegen::noElevation) out = writeShortestNumber(out, point.elevation);
  *out++ = ',';
  out = writeField(out, point.description);
  std::memcpy(out, lineEnd.data(), lineEnd.size());
  return out + lineEnd.size();
}

}  // namespace cogo

namespace cogo {

void appendPointLine(std::string& out, const routegen::PointRecord& point, FieldOrder order) {
  std::string line(longestPointLine + 2 * point.description.size(), '\0');  // a description of any length
  const PointFields fields{point.number, point.northing, point.easting, point.elevation, point.description};
  out.append(line.data(), writePointLine(line.data(), fields, order));
}

}  // namespace cogo
