#include "cogo/point_lines.hpp"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>

#include "cogo/csv_reader.hpp"
#include "common/cli/arguments.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

constexpr std::size_t leastFields = 4;  // the description may be left out
constexpr std::size_t mostFields = 5;

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A line that is not a point: why.
using Refused = std::string;

std::variant<std::int32_t, Refused> pointNumber(std::string_view text) {
  if (text.empty()) return Refused("no point number");
  auto number = cli::parseWholeNumber(text, 1, INT32_MAX);
  if (!number) return "point number " + quoted(text) + " is not a whole number from 1 to 2147483647";
  return static_cast<std::int32_t>(*number);
}

std::variant<double, Refused> coordinate(std::string_view text, const char* what) {
  if (text.empty()) return "no " + std::string(what);
  auto value = cli::parseNumber(text);
  if (!value) return std::string(what) + " " + quoted(text) + " is not a finite number";
  return *value;
}

std::variant<double, Refused> elevation(std::string_view text) {
  if (text.empty()) return routegen::noElevation;
  auto value = cli::parseNumber(text);
  if (!value) return "elevation " + quoted(text) + " is not a finite number (leave it empty for none)";
  return *value;
}

std::optional<Refused> descriptionFault(std::string_view text) {
  if (text.size() > routegen::descriptionLimit) {
    return "description " + quoted(text) + " is " + text::wholeText(text.size()) +
           " bytes long; the coordinate file holds 16";
  }
  for (char c : text) {
    if (isControl(c)) return Refused("the description holds a control character");
  }
  return std::nullopt;
}

std::optional<Refused> fieldCountFault(std::size_t count) {
  if (count >= leastFields && count <= mostFields) return std::nullopt;
  return "the line has " + text::wholeText(count) + (count == 1 ? " field" : " fields") +
         "; a point line has 4 or 5: point number, northing, easting, elevation, description";
}

// The point on one record, or why it is refused.
std::variant<routegen::PointRecord, Refused> pointOf(const CsvRecord& record, FieldOrder order) {
  if (!record.fault.empty()) return record.fault;
  if (auto fault = fieldCountFault(record.fields.size())) return *fault;
  const auto& f = record.fields;
  routegen::PointRecord point;
  auto number = pointNumber(trimmed(f[0].text));
  if (auto* refused = std::get_if<Refused>(&number)) return *refused;
  point.number = std::get<std::int32_t>(number);
  const bool pnezd = order == FieldOrder::pnezd;
  auto northing = coordinate(trimmed(f[pnezd ? 1 : 2].text), "northing");
  if (auto* refused = std::get_if<Refused>(&northing)) return *refused;
  auto easting = coordinate(trimmed(f[pnezd ? 2 : 1].text), "easting");
  if (auto* refused = std::get_if<Refused>(&easting)) return *refused;
  auto height = elevation(trimmed(f[3].text));
  if (auto* refused = std::get_if<Refused>(&height)) return *refused;
  point.northing = std::get<double>(northing);
  point.easting = std::get<double>(easting);
  point.elevation = std::get<double>(height);
  if (point.northing == 0.0 && point.easting == 0.0) {
    return Refused("northing and easting are both 0, which the coordinate file takes as an empty record");
  }
  if (f.size() == mostFields) point.description = f[4].quoted ? f[4].text : std::string(trimmed(f[4].text));
  if (auto fault = descriptionFault(point.description)) return *fault;
  return point;
}

bool isHeaderRow(const CsvRecord& record) {
  return record.fault.empty() && !cli::parseNumber(trimmed(record.fields.front().text));
}

}  // namespace

PointLines readPointLines(std::string_view text, FieldOrder order) {
  PointLines lines;
  std::unordered_map<std::int32_t, long> lineOf;
  CsvReader reader(text);
  CsvRecord record;
  for (bool first = true; reader.next(record); first = false) {
    if (first && isHeaderRow(record)) continue;
    auto point = pointOf(record, order);
    if (auto* refused = std::get_if<Refused>(&point)) {
      lines.refusals.push_back({record.line, std::move(*refused)});
      continue;
    }
    auto& found = std::get<routegen::PointRecord>(point);
    auto [seen, isNew] = lineOf.try_emplace(found.number, record.line);
    if (!isNew) {
      lines.refusals.push_back({record.line, "point " + text::wholeText(found.number) + " is also on line " +
                                                 text::wholeText(seen->second)});
      continue;
    }
    lines.points.push_back({record.line, std::move(found)});
  }
  return lines;
}

}  // namespace cogo
