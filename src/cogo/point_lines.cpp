/*
 * Turns CSV records into checked points: each helper gives either a field's value or the reason
 * its line is refused. checkPointLines drives one reader in two ways, QuickLines taking the runs
 * of plain lines and pointOf judging each record they leave. Both ways count with one ordinal, so
 * that a CheckedPoint's place matches the calls made to keep. Repeated numbers are looked for only
 * after the last line, so RefusalList has to accept refusals out of file order.
 */
#include "cogo/point_lines.hpp"

#include <algorithm>
#include <optional>
#include <variant>

#include "cogo/csv_reader.hpp"
#include "cogo/header_row.hpp"
#include "cogo/plain_line.hpp"
#include "cogo/problem_list.hpp"
#include "cogo/quick_lines.hpp"
#include "common/cli/arguments.hpp"
#include "common/text/message_text.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

constexpr std::size_t leastFields = 4;  // the description may be left out
constexpr std::size_t mostFields = 5;

// A line that is not a point: why.
using Refused = std::string;

// A field too long to be kept whole is no number.
std::optional<Refused> tooLong(const CsvField& field, const std::string& what) {
  // The length counts the whole field, the text perhaps only its first part. A number cut short
  // could still parse, as a different number, so this test comes before any parsing.
  if (field.length <= keptFieldBytes) return std::nullopt;
  return what + " " + text::quotedForMessage(field.text) + " is " + text::wholeText(field.length) +
         " bytes long, too long for a number";
}

std::variant<std::int32_t, Refused> pointNumber(const CsvField& field) {
  if (auto fault = tooLong(field, "point number")) return *fault;
  const std::string_view text = trimmedField(field.text);
  if (text.empty()) return Refused("no point number");
  auto number = cli::parseWholeNumber(text, 1, INT32_MAX);
  if (!number) {
    return "point number " + text::quotedForMessage(text) + " is not a whole number from 1 to 2147483647";
  }
  // The range given to parseWholeNumber keeps the number within 32 bits, so the cast loses
  // nothing.
  return static_cast<std::int32_t>(*number);
}

std::variant<double, Refused> coordinate(const CsvField& field, const char* what) {
  if (auto fault = tooLong(field, what)) return *fault;
  const std::string_view text = trimmedField(field.text);
  if (text.empty()) return "no " + std::string(what);
  auto value = cli::parseNumber(text);
  if (!value) return std::string(what) + " " + text::quotedForMessage(text) + " is not a finite number";
  return *value;
}

// Unlike a coordinate, an empty elevation is no fault: it becomes noElevation, which the point
// table prints as a blank.
std::variant<double, Refused> elevation(const CsvField& field) {
  if (auto fault = tooLong(field, "elevation")) return *fault;
  const std::string_view text = trimmedField(field.text);
  if (text.empty()) return routegen::noElevation;
  auto value = cli::parseNumber(text);
  if (!value) {
    return "elevation " + text::quotedForMessage(text) + " is not a finite number (leave it empty for none)";
  }
  return *value;
}

std::optional<Refused> description(const CsvField& field, std::string& out) {
  const std::string_view text = field.quoted ? std::string_view(field.text) : trimmedField(field.text);
  // What trimming took off is subtracted from the full length, since the text may be only the kept
  // part of a long field. A field of 20 bytes with 6 blanks around it counts as 14 and passes; in
  // quotes nothing is trimmed and it counts as 20.
  const std::size_t length = field.length - (field.text.size() - text.size());
  if (length > routegen::descriptionLimit) {
    return "description " + text::quotedForMessage(text) + " is " + text::wholeText(length) +
           " bytes long; the coordinate file holds 16";
  }
  if (std::any_of(text.begin(), text.end(), isControl)) return Refused("the description holds a control character");
  out = text;
  return std::nullopt;
}

// Has to pass before pointOf indexes the fields: with fewer than 4 of them, f[3] would not exist.
std::optional<Refused> fieldCountFault(std::size_t count) {
  if (count >= leastFields && count <= mostFields) return std::nullopt;
  return "the line has " + text::wholeText(count) + (count == 1 ? " field" : " fields") +
         "; a point line has 4 or 5: point number, northing, easting, elevation, description";
}

// Copies the reason into why only on failure, so that a chain of calls joined by || stops at the
// first fault and leaves its reason there.
template <typename T>
bool failed(const std::variant<T, Refused>& value, Refused& why) {
  if (const Refused* refused = std::get_if<Refused>(&value)) {
    why = *refused;
    return true;
  }
  return false;
}

// The point on one record, or why it is refused.
std::variant<routegen::PointRecord, Refused> pointOf(const CsvRecord& record, FieldOrder order) {
  if (!record.fault.empty()) return record.fault;
  if (auto fault = fieldCountFault(record.fieldCount)) return *fault;
  const auto& f = record.fields;
  // Only the two middle fields change places. From 7,100,200,5 the order pnezd takes northing 100
  // and easting 200; the other order takes northing 200 and easting 100.
  const bool pnezd = order == FieldOrder::pnezd;
  const auto number = pointNumber(f[0]);
  const auto northing = coordinate(f[pnezd ? 1 : 2], "northing");
  const auto easting = coordinate(f[pnezd ? 2 : 1], "easting");
  const auto height = elevation(f[3]);
  Refused why;
  // All four fields are parsed by now, but one reason is reported: the first in the order number,
  // northing, easting, elevation.
  if (failed(number, why) || failed(northing, why) || failed(easting, why) || failed(height, why)) return why;
  routegen::PointRecord point{std::get<std::int32_t>(number), std::get<double>(northing), std::get<double>(easting),
                              std::get<double>(height), ""};
  // Only both together are refused; a point with just one of them 0 is kept.
  if (point.northing == 0.0 && point.easting == 0.0) {
    return Refused("northing and easting are both 0, which the coordinate file takes as an empty record");
  }
  if (f.size() == mostFields) {
    if (auto fault = description(f[4], point.description)) return *fault;
  }
  return point;
}

// Whether the first record shows what a survey of its line would: held
// whole, without a NUL byte, the separator outside quotes.
bool surveyedInFull(const CsvRecord& record) {
  return record.fault.empty() && record.fieldCount >= 2 && record.fieldCount <= keptFields &&
         std::all_of(record.fields.begin(), record.fields.end(), [](const CsvField& field) {
           // A text shorter than the field's length has lost a part, and a NUL byte could stand
           // unseen in it.
           return field.length == field.text.size() && field.text.find('\0') == std::string::npos;
         });
}

// Asked of the first record alone. A record with a fault is not taken for a header, so it goes on
// to pointOf, which refuses it with that fault.
bool isHeaderRow(const CsvRecord& record) {
  return record.fault.empty() && !cli::parseNumber(trimmedField(record.fields.front().text));
}

// Each number once: the later lines of a number are refused, naming the first.
void refuseNumbersSeenBefore(CheckedLines& lines) {
  auto& points = lines.points;
  const auto byNumber = [](const CheckedPoint& a, const CheckedPoint& b) {
    return a.number != b.number ? a.number < b.number : a.line < b.line;
  };
  // The points of most files come in the order of their numbers already.
  if (!std::is_sorted(points.begin(), points.end(), byNumber)) std::sort(points.begin(), points.end(), byNumber);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept > 0 && points[kept - 1].number == points[i].number) {
      lines.refusals.add(points[i].line, "point " + text::wholeText(points[i].number) + " is also on line " +
                                             text::wholeText(points[kept - 1].line));
      continue;
    }
    points[kept++] = points[i];
  }
  points.resize(kept);
}

}  // namespace

void RefusalList::add(long line, std::string reason) {
  ++count_;
  // A refusal too late in the file for a full list is still counted above. An earlier one goes in
  // at its place and pushes the last one out, so the order of adding does not decide which lines
  // are kept.
  if (first_.size() == problemsShown && line >= first_.back().line) return;
  auto at = std::upper_bound(first_.begin(), first_.end(), line,
                             [](long l, const LineRefusal& r) { return l < r.line; });
  first_.insert(at, LineRefusal{line, std::move(reason)});
  if (first_.size() > problemsShown) first_.pop_back();
}

void RefusalList::add(const RefusalList& other) {
  for (const LineRefusal& r : other.first_) add(r.line, r.reason);
  count_ += other.count_ - static_cast<long>(other.first_.size());
}

CheckedLines checkPointLines(files::BlockSource& csv, char separator, std::optional<FieldOrder> given,
                             const std::function<void(const routegen::PointRecord&)>& keep, Reading reading,
                             unsigned threads) {
  CheckedLines lines;
  lines.order = given.value_or(FieldOrder::pnezd);
  CsvReader reader(csv, separator);
  CsvRecord record;
  std::uint32_t ordinal = 0;
  std::optional<QuickLines> quick;  // made after a header row, which gives the order
  const QuickLines::Take takePlain = [&](const routegen::PointRecord& point, long line) {
    keep(point);
    lines.points.push_back({line, point.number, ordinal++});
  };
  for (bool first = true;; first = false) {
    // The first record goes the general way because it may be a header row, which can change the
    // order the quick reading is built with.
    if (!first) {
      if (!quick) quick.emplace(separator, lines.order, threads);
      if (quick->take(reader, takePlain) > 0) continue;
    }
    // The quick reading takes nothing both at a line that is not plain and at the end of the text;
    // only next tells the two apart.
    if (!reader.next(record)) break;
    if (reading == Reading::whileSurveyed && !(first && surveyedInFull(record))) {
      // Points already handed to keep are not taken back, and lines.points is neither sorted nor
      // rid of repeated numbers on this way out.
      lines.surveyed = false;
      return lines;
    }
    if (first && isHeaderRow(record)) {
      const HeaderReading header = readHeaderRow(record, given);
      // A refused header does not end the reading: the lines below are still checked, in the order
      // the header reading gave.
      if (!header.refusal.empty()) lines.refusals.add(record.line, header.refusal);
      lines.order = header.order;
      continue;
    }
    auto point = pointOf(record, lines.order);
    if (auto* refused = std::get_if<Refused>(&point)) {
      lines.refusals.add(record.line, std::move(*refused));
      continue;
    }
    const auto& found = std::get<routegen::PointRecord>(point);
    keep(found);
    // The ordinal must go up once for each call of keep, here and in takePlain, since
    // readPointLines uses it as an index into what keep stored.
    lines.points.push_back({record.line, found.number, ordinal++});
  }
  refuseNumbersSeenBefore(lines);
  return lines;
}

PointLines readPointLines(std::string_view text, std::optional<FieldOrder> given) {
  files::TextBlocks blocks(text);
  std::vector<routegen::PointRecord> kept;
  CheckedLines checked = checkPointLines(blocks, separatorOf(text), given,
                                         [&](const routegen::PointRecord& point) { kept.push_back(point); });
  // The check leaves the points sorted by number; sorting by ordinal brings back the order of the
  // file. The list kept also holds the points refused for a repeated number, so it is reached
  // through the ordinal, not by position.
  std::sort(checked.points.begin(), checked.points.end(),
            [](const CheckedPoint& a, const CheckedPoint& b) { return a.ordinal < b.ordinal; });
  PointLines lines;
  for (const CheckedPoint& p : checked.points) lines.points.push_back({p.line, kept[p.ordinal]});
  lines.refusals = checked.refusals.first();
  return lines;
}

}  // namespace cogo
