// cogo info, list and export: the points read out of a coordinate file.
#include <algorithm>
#include <array>
#include <climits>
#include <iostream>
#include <optional>

#include "cogo/commands.hpp"
#include "cogo/csv_writer.hpp"
#include "cogo/export_lines.hpp"
#include "cogo/file_survey.hpp"
#include "cogo/opened_file.hpp"
#include "cogo/point_table.hpp"
#include "cogo/problem_list.hpp"
#include "cogo/slice_crew.hpp"
#include "common/files/staged_file.hpp"
#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

// The longest label, "first point number" with its colon, takes 19 places and so keeps two blanks
// before its value.
constexpr std::size_t factWidth = 21;
// Lines are handed on in pieces of about this size, so that a file of any
// length is listed or exported in the same small memory.
constexpr std::size_t pieceSize = 1 << 20;

std::string factLine(std::string_view what, const std::string& value) {
  std::string line(what);
  line += ':';
  // Resizing pads a short label but would cut one longer than the width, so a longer label needs a
  // larger factWidth.
  line.resize(factWidth, ' ');
  return line + value + '\n';
}

void showFacts(std::ostream& out, const FileHeader& header, const FileFacts& facts) {
  out << factLine("access mode", header.scanMode ? "scan" : "direct")
      << factLine("first point number", text::wholeText(header.firstPointNumber))
      << factLine("last point number", text::wholeText(header.lastPointNumber))
      << factLine("records", text::wholeText(facts.records))
      << factLine("points", text::wholeText(facts.points))
      << factLine("empty records", text::wholeText(facts.emptyRecords))
      << factLine("problems", text::wholeText(facts.problemCount));
}

}  // namespace

// The facts go to the output even when there are problems; the problems are then said separately
// and turn the exit code into a failure.
int runInfo(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.cr5");
  const std::string& name = arguments.names()[0];
  OpenedFile opened(name, routegen::FileAccess::readOnly);
  const FileHeader header = opened.header();
  FileSurvey survey(header);
  opened.file().forEachRecord([&](std::int64_t k, const routegen::PointRecord& r) { survey.add(k, r); });
  // The facts are complete only once every record has been added, so finish comes after the pass
  // over the file.
  const FileFacts facts = survey.finish();
  showFacts(streams.out, header, facts);
  std::vector<cli::Failure> problems;
  for (const std::string& problem : facts.problems) problems.push_back({name, problem});
  // The count is passed beside the list because the survey's total, not the length of the list,
  // decides how many more are announced.
  sayProblems(streams, problems, facts.problemCount, name, "problems");
  return facts.problemCount == 0 ? cli::exitDone : cli::exitFailed;
}

int runList(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.cr5");
  // Without the options the bounds span all 32-bit numbers, so that nothing is left out. Both ends
  // belong to the range: --from 10 --to 20 lists 10 and 20 too.
  const std::int64_t from = arguments.wholeNumber("--from", INT32_MIN, INT32_MIN, INT32_MAX);
  const std::int64_t to = arguments.wholeNumber("--to", INT32_MAX, INT32_MIN, INT32_MAX);
  if (from > to) {
    throw cli::UsageError{"--from " + text::wholeText(from) + " lies above --to " + text::wholeText(to)};
  }
  OpenedFile opened(arguments.names()[0], routegen::FileAccess::readOnly);
  // Both passes must use this same test: a point written but not measured could be wider than its
  // column. Empty records are left out even when their number lies in the range.
  const auto shown = [&](const routegen::PointRecord& point) {
    return point.number != routegen::emptyRecordNumber && point.number >= from && point.number <= to;
  };
  PointTable table;
  opened.file().forEachRecord([&](std::int64_t, const routegen::PointRecord& point) {
    if (shown(point)) table.measure(point);
  });
  std::string piece;
  table.appendHeading(piece);
  opened.file().forEachRecord([&](std::int64_t, const routegen::PointRecord& point) {
    if (!shown(point)) return;
    table.appendRow(piece, point);
    // The size is tested after a whole row is added, so a piece ends at a line's end and may run a
    // little over pieceSize.
    if (piece.size() < pieceSize) return;
    streams.out << piece;
    piece.clear();
  });
  // Writes what is left since the last full piece, or the heading alone when no point is shown.
  streams.out << piece;
  return cli::exitDone;
}

int runExport(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.cr5");
  const FieldOrder order = fieldOrderOf(arguments.choice("--order", "pnezd", fieldOrderWords));
  // Without -o, or with "-", the lines go to the output stream and no staged file is made.
  const std::string target = arguments.value("-o").value_or("-");
  OpenedFile opened(arguments.names()[0], routegen::FileAccess::readOnly);
  std::optional<files::StagedFile> staged;
  if (target != "-") staged.emplace(target);
  const auto handOn = [&](std::string_view piece) {
    if (staged) {
      staged->write(piece);
    } else {
      streams.out << piece;
    }
  };
  const std::string header = arguments.has("--header") ? headerLine(order) : "";
  const routegen::CoordinateFile& file = opened.file();
  // The form takes the crew size from the number of whole records in the file.
  const ExportForm form{order, header, crewSizeFor(file.wholeRecordCount())};
  const auto read = [&](std::int64_t first, char* into, std::int64_t count) {
    return file.readRecordBytes(first, into, count);
  };
  exportLines(read, form, handOn);
  // Comes after the last piece, so an export broken off by an exception never reaches the step
  // that replaces an existing file.
  if (staged) staged->commit(files::Existing::replace);
  return cli::exitDone;
}

}  // namespace cogo
