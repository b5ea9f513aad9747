// cogo import: the points of a CSV file into a new or an existing coordinate
// file, every line checked and every refusal decided before the first write.
#include <algorithm>
#include <iostream>
#include <iterator>

#include "cogo/commands.hpp"
#include "cogo/import_plan.hpp"
#include "cogo/opened_file.hpp"
#include "cogo/point_lines.hpp"
#include "cogo/problem_list.hpp"
#include "common/files/read_file.hpp"
#include "common/files/writer_lock.hpp"
#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

struct ImportNames {
  std::string csvFile;  // as given; "-" for standard input
  std::string csv;      // as messages name it
  std::string target;
};

std::string csvText(const std::string& name) {
  if (name != "-") return files::readWholeFile(name);
  return std::string(std::istreambuf_iterator<char>(std::cin), {});
}

std::string baseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// Bytes 0 to 29 of a new file's header: "COGO", a blank and the CSV file's
// name without its folder (cut to fit), blanks after it.
std::string newHeaderText(const std::string& csvName) {
  return csvName == "-" ? "COGO" : "COGO " + baseName(csvName);
}

// Says every refused line in the order of the CSV, then that the coordinate
// file is left as it was; status 1.
int refuse(const cli::Streams& streams, const ImportNames& names, std::vector<LineRefusal> refusals,
           const std::string& whole, bool existing) {
  std::stable_sort(refusals.begin(), refusals.end(),
                   [](const LineRefusal& a, const LineRefusal& b) { return a.line < b.line; });
  std::vector<cli::Failure> problems;
  for (LineRefusal& r : refusals) problems.push_back({names.csv, std::move(r.reason), r.line});
  sayProblems(streams, problems, static_cast<long>(problems.size()), names.csv, "refused lines");
  if (!whole.empty()) cli::say(streams, {names.target, whole});
  cli::say(streams, {names.target, existing ? "not changed" : "not made"});
  return cli::exitFailed;
}

std::string plural(long count, const char* one, const char* many) {
  return text::wholeText(count) + ' ' + (count == 1 ? one : many);
}

int importIntoNewFile(const cli::Streams& streams, const ImportNames& names, PointLines lines, bool scan) {
  // The file as a whole is judged on all the lines, so only when none is refused.
  if (!lines.refusals.empty()) return refuse(streams, names, std::move(lines.refusals), "", false);
  NewFilePlan plan = planNewFile(lines.points, scan, newHeaderText(names.csvFile));
  if (!plan.refusal.empty()) return refuse(streams, names, {}, plan.refusal, false);
  routegen::writeNewCoordinateFile(names.target, plan.file, files::Existing::refuse);
  streams.out << names.target << ": made in " << (scan ? "scan" : "direct") << " mode with "
              << plural(static_cast<long>(lines.points.size()), "point", "points") << " and "
              << plural(static_cast<long>(plan.file.records.size() - lines.points.size()), "empty record",
                        "empty records")
              << '\n';
  return cli::exitDone;
}

// The header's last point number first, so that it covers every record
// written after it; then each record with one write at its place.
void carryOut(routegen::CoordinateFile& file, const ImportPlan& plan) {
  if (plan.raisedLastPointNumber) {
    file.lastPointNumber = *plan.raisedLastPointNumber;
    routegen::storeLastPointNumber(file);
  }
  for (const RecordWrite& write : plan.writes) routegen::writeRecord(file, write.record, write.point);
}

int importIntoExistingFile(const cli::Streams& streams, const ImportNames& names, PointLines lines,
                           bool replace) {
  OpenedFile opened(names.target, routegen::FileAccess::readAndWrite);
  ExistingFile existing{names.target, opened.file().scanMode, opened.file().firstPointNumber,
                        opened.file().lastPointNumber, opened.storedNumbers()};
  ImportPlan plan = planImport(existing, lines.points, replace);
  if (!lines.refusals.empty() || !plan.refusals.empty() || !plan.refusal.empty()) {
    // The file as a whole is judged on all the lines, so only when none is refused.
    const std::string whole = lines.refusals.empty() ? plan.refusal : "";
    std::move(plan.refusals.begin(), plan.refusals.end(), std::back_inserter(lines.refusals));
    return refuse(streams, names, std::move(lines.refusals), whole, true);
  }
  carryOut(opened.file(), plan);
  streams.out << names.target << ": " << plural(plan.added, "point", "points") << " added, " << plan.replaced
              << " replaced";
  if (plan.emptyRecords > 0) {
    streams.out << ", " << plural(plan.emptyRecords, "empty record", "empty records") << " for the gaps";
  }
  streams.out << '\n';
  return cli::exitDone;
}

}  // namespace

int runImport(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(2, "FILE.csv FILE.cr5");
  const FieldOrder order = fieldOrderOf(arguments.choice("--order", "pnezd", fieldOrderWords));
  const std::string& csvFile = arguments.names()[0];
  const ImportNames names{csvFile, csvFile == "-" ? "standard input" : csvFile, arguments.names()[1]};
  const bool existing = fileExists(names.target);
  const files::WriterLock lock(names.target);  // the one writer of the file until the end of the run
  if (existing && arguments.has("--scan")) {
    throw cli::Failure{names.target, "is already there; --scan is for making a new file"};
  }
  PointLines lines = readPointLines(csvText(names.csvFile), order);
  if (lines.points.empty() && lines.refusals.empty()) throw cli::Failure{names.csv, "holds no points"};
  if (existing) return importIntoExistingFile(streams, names, std::move(lines), arguments.has("--replace"));
  return importIntoNewFile(streams, names, std::move(lines), arguments.has("--scan"));
}

}  // namespace cogo
