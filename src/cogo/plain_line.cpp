#include "cogo/plain_line.hpp"

#include <algorithm>
#include <optional>

#include "cogo/field_numbers.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

constexpr char quote = '"';
constexpr std::size_t numberFields = 4;  // point number, northing, easting, elevation

struct LineFields {
  std::string_view numbers[numberFields];  // trimmed
  std::string_view rest;                   // after the fourth separator, as it stands
  bool described = false;                  // there is a fifth field
};

// The four number fields, none with a quote, and the rest of the line.
bool splitLine(std::string_view line, char separator, LineFields& fields) {
  const std::size_t firstQuote = line.find(quote);
  std::size_t start = 0;
  for (std::size_t count = 0; count < numberFields; ++count) {
    const std::size_t end = std::min(line.find(separator, start), line.size());
    if (end > firstQuote) return false;
    fields.numbers[count] = trimmedField(line.substr(start, end - start));
    if (end == line.size()) {
      fields.described = false;
      return count + 1 == numberFields;
    }
    start = end + 1;
  }
  fields.rest = line.substr(start);
  fields.described = true;
  return true;
}

// A field in quotes to the end of the line, doubled quotes made single.
bool unquote(std::string_view field, std::string& text) {
  text.clear();
  for (std::size_t at = 1;;) {
    const std::size_t close = field.find(quote, at);
    if (close == std::string_view::npos) return false;
    text.append(field.substr(at, close - at));
    if (close + 1 == field.size()) return true;
    if (field[close + 1] != quote) return false;
    text += quote;
    at = close + 2;
  }
}

// The description: a quoted field as it stands, a plain one trimmed, which
// then holds no separator (a sixth field).
bool readDescription(const LineFields& fields, char separator, std::string& description) {
  if (!fields.described) {
    description.clear();
    return true;
  }
  if (fields.rest.starts_with(quote)) {
    if (!unquote(fields.rest, description)) return false;
  } else {
    if (fields.rest.find(separator) != std::string_view::npos) return false;
    description = trimmedField(fields.rest);
  }
  return description.size() <= routegen::descriptionLimit &&
         std::none_of(description.begin(), description.end(), isControl);
}

}  // namespace

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool readPlainPoint(std::string_view line, char separator, FieldOrder order, routegen::PointRecord& point) {
  LineFields fields;
  if (!splitLine(line, separator, fields)) return false;
  const auto& f = fields.numbers;
  const bool pnezd = order == FieldOrder::pnezd;
  const auto number = fieldWholeNumber(f[0], 1, INT32_MAX);
  const auto northing = fieldNumber(f[pnezd ? 1 : 2]);
  const auto easting = fieldNumber(f[pnezd ? 2 : 1]);
  const auto elevation = f[3].empty() ? std::optional(routegen::noElevation) : fieldNumber(f[3]);
  if (!number || !northing || !easting || !elevation || (*northing == 0.0 && *easting == 0.0)) return false;
  if (!readDescription(fields, separator, point.description)) return false;
  point.number = static_cast<std::int32_t>(*number);
  point.northing = *northing;
  point.easting = *easting;
  point.elevation = *elevation;
  return true;
}

}  // namespace cogo
