/*
 * Finds out from the header row of a CSV file which of the two coordinates comes first, and
 * refuses a row whose names do not suit a point line. Each field is reduced to a bare name, looked
 * up in a table and checked against the columns where a point line has it. Northing and easting
 * then each stand for an order, and these must agree with one another and with the order given, if
 * there is one. Fields with unknown names are passed over.
 */
#include "cogo/header_row.hpp"

#include <array>
#include <cctype>
#include <string_view>

#include "common/text/message_text.hpp"
#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

enum class Column { unknown, point, northing, easting, elevation, description };

struct KnownName {
  std::string_view name;
  Column column;
};

// Names as columnOf leaves them: lower case, with no blanks, dashes, dots, underscores or number
// signs. An entry in another form would never match.
constexpr std::array<KnownName, 38> knownNames{{
    {"p", Column::point},          {"pt", Column::point},          {"pnt", Column::point},
    {"pno", Column::point},        {"ptno", Column::point},        {"ptnum", Column::point},
    {"point", Column::point},      {"pointno", Column::point},     {"pointnumber", Column::point},
    {"pointid", Column::point},    {"pointname", Column::point},   {"no", Column::point},
    {"number", Column::point},     {"num", Column::point},         {"id", Column::point},
    {"name", Column::point},       {"n", Column::northing},        {"north", Column::northing},
    {"northing", Column::northing}, {"e", Column::easting},        {"east", Column::easting},
    {"easting", Column::easting},  {"z", Column::elevation},       {"el", Column::elevation},
    {"elev", Column::elevation},   {"elevation", Column::elevation}, {"h", Column::elevation},
    {"height", Column::elevation}, {"rl", Column::elevation},      {"level", Column::elevation},
    {"d", Column::description},    {"desc", Column::description},  {"descr", Column::description},
    {"description", Column::description}, {"code", Column::description}, {"note", Column::description},
    {"notes", Column::description}, {"remark", Column::description},
}};

Column columnOf(std::string_view text) {
  std::string name;
  for (char c : text) {
    // "Point No." becomes "pointno" and "PT #" becomes "pt"; a field of such characters alone
    // becomes empty and counts as unknown.
    if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.' || c == '#') continue;
    // tolower takes no negative value other than EOF, and a byte above 127 may be a negative char.
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const KnownName& known : knownNames) {
    if (known.name == name) return known.column;
  }
  return Column::unknown;
}

const char* wordOf(Column column) {
  switch (column) {
    case Column::point: return "point number";
    case Column::northing: return "northing";
    case Column::easting: return "easting";
    case Column::elevation: return "elevation";
    case Column::description: return "description";
    case Column::unknown: break;
  }
  return "";
}

// Where a point line has the column: the point number first, elevation
// fourth, description fifth; northing and easting second and third.
bool fits(Column column, std::size_t place) {
  switch (column) {
    case Column::point: return place == 0;
    case Column::northing:
    case Column::easting: return place == 1 || place == 2;
    case Column::elevation: return place == 3;
    case Column::description: return place == 4;
    case Column::unknown: break;
  }
  return true;
}

const char* homeOf(Column column) {
  switch (column) {
    case Column::point: return "1";
    case Column::elevation: return "4";
    case Column::description: return "5";
    default: return "2 or 3";
  }
}

// The order that northing or easting in column 2 or 3 stands for.
FieldOrder orderOf(Column column, std::size_t place) {
  // Counted from 0, place 1 is column 2. Easting there gives false == true, so penzd; easting in
  // column 3 gives false == false, so pnezd. The place must have passed fits first, as anything
  // other than 1 is taken for column 3.
  return (column == Column::northing) == (place == 1) ? FieldOrder::pnezd : FieldOrder::penzd;
}

const char* orderWord(FieldOrder order) { return order == FieldOrder::pnezd ? "pnezd" : "penzd"; }

std::string named(std::size_t place, const CsvField& field) {
  return "column " + text::wholeText(static_cast<long>(place + 1)) + " " + text::quotedForMessage(field.text);
}

}  // namespace

HeaderReading readHeaderRow(const CsvRecord& header, std::optional<FieldOrder> given) {
  HeaderReading reading;
  // Stands when the header names neither coordinate; pnezd when no order is given either.
  reading.order = given.value_or(FieldOrder::pnezd);
  std::optional<FieldOrder> headerOrder;
  std::size_t namedAt = 0;
  for (std::size_t place = 0; place < header.fields.size(); ++place) {
    const Column column = columnOf(header.fields[place].text);
    if (column == Column::unknown) continue;
    if (!fits(column, place)) {
      reading.refusal = "the header row names " + named(place, header.fields[place]) + " the " + wordOf(column) +
                        ", which a point line has in column " + homeOf(column);
      return reading;
    }
    if (column != Column::northing && column != Column::easting) continue;
    const FieldOrder order = orderOf(column, place);
    // Northing in column 2 and easting in column 3 both mean pnezd. Northing in both columns is
    // refused here too, since the second one means penzd.
    if (headerOrder && *headerOrder != order) {
      reading.refusal = "the header row names " + named(namedAt, header.fields[namedAt]) + " and " +
                        named(place, header.fields[place]) + ", which contradict each other";
      return reading;
    }
    headerOrder = order;
    namedAt = place;
  }
  if (!headerOrder) return reading;
  // Neither side wins when they differ: reading on with the wrong one would swap northing and
  // easting in every point.
  if (given && *given != *headerOrder) {
    const bool northFirst = *headerOrder == FieldOrder::pnezd;
    reading.refusal = std::string("the header row has the ") + (northFirst ? "northing before the easting" : "easting before the northing") +
                      " (" + orderWord(*headerOrder) + "), but --order " + orderWord(*given) + " is given";
    return reading;
  }
  reading.order = *headerOrder;
  return reading;
}

}  // namespace cogo
