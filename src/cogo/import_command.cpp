// cogo import: the points of a CSV file into a new or an existing coordinate
// file, every line checked and every refusal decided before the first write.
// The CSV is read as a stream, the points' records kept on disk (record
// spool), so that the memory an import takes is a few bytes a point; the
// coordinate file, new or changed, is written whole beside its name and put
// in place by a rename: an import that fails or is stopped changes nothing.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cogo/commands.hpp"
#include "cogo/csv_reader.hpp"
#include "cogo/file_copier.hpp"
#include "cogo/import_plan.hpp"
#include "cogo/opened_file.hpp"
#include "cogo/point_lines.hpp"
#include "cogo/problem_list.hpp"
#include "cogo/record_spool.hpp"
#include "cogo/slice_crew.hpp"
#include "common/files/read_file.hpp"
#include "common/files/staged_file.hpp"
#include "common/files/writer_lock.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

struct ImportNames {
  std::string csvFile;  // as given; "-" for standard input
  std::string csv;      // as messages name it
  std::string target;
};

// The CSV a block at a time: a file where it lies; standard input first
// copied beside the coordinate file (a hidden file, removed at the end), so
// that it can be read more than once.
class CsvInput {
 public:
  explicit CsvInput(const ImportNames& names) {
    if (names.csvFile != "-") {
      reader_.emplace(names.csvFile);
      return;
    }
    copy_.emplace(names.target);
    files::BlockWriter writer(*copy_);
    std::string buffer(1 << 16, '\0');
    for (;;) {
      const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), stdin);
      writer.append(std::string_view(buffer.data(), n));
      if (n == buffer.size()) continue;
      if (std::ferror(stdin)) throw files::FileError{names.csv, std::strerror(errno)};
      break;
    }
    writer.flush();
    reader_.emplace(copy_->temporaryName());
  }
  files::BlockSource& blocks() { return *reader_; }

 private:
  std::optional<files::StagedFile> copy_;
  std::optional<files::BlockReader> reader_;
};

std::string baseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// Bytes 0 to 29 of a new file's header: "COGO", a blank and the CSV file's
// name without its folder (cut to fit), blanks after it.
std::string newHeaderText(const std::string& csvName) {
  return csvName == "-" ? "COGO" : "COGO " + baseName(csvName);
}

// Says the first refused lines in the order of the CSV and how many more,
// then that the coordinate file is left as it was; status 1.
int refuse(const cli::Streams& streams, const ImportNames& names, const RefusalList& refusals,
           const std::string& whole, bool existing) {
  std::vector<cli::Failure> problems;
  for (const LineRefusal& r : refusals.first()) problems.push_back({names.csv, r.reason, r.line});
  sayProblems(streams, problems, refusals.count(), names.csv, "refused lines");
  if (!whole.empty()) cli::say(streams, {names.target, whole});
  cli::say(streams, {names.target, existing ? "not changed" : "not made"});
  return cli::exitFailed;
}

std::string plural(long count, const char* one, const char* many) {
  return text::wholeText(count) + ' ' + (count == 1 ? one : many);
}

std::string_view gapBytes() {
  static const std::string bytes = routegen::recordBytes(gapRecord(), routegen::emptyRecordNumber);
  return bytes;
}

// Whether the file's records are the spool's as they stand: scan mode, or
// direct mode with the CSV in the order of its numbers and no gap.
bool inSpoolOrder(const NewFilePlan& plan, const std::vector<CheckedPoint>& points) {
  if (plan.scanMode) return true;
  if (plan.records != static_cast<long>(points.size())) return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].ordinal != i) return false;
  }
  return true;
}

// Direct mode: the points by number, an empty record for each number between
// them; scan mode: the points in the order of the CSV, as the spool holds them.
void writeNewFile(const ImportNames& names, const NewFilePlan& plan, const std::vector<CheckedPoint>& points,
                  RecordSpool& spool) {
  const std::string header = routegen::headerBytes(newHeaderText(names.csvFile), plan.lastPointNumber,
                                                   plan.scanMode ? routegen::scanModeMark : plan.firstPointNumber);
  if (inSpoolOrder(plan, points)) {
    spool.placeAsNewFile(header);
    return;
  }
  files::StagedFile staged(names.target);
  files::BlockWriter writer(staged);
  writer.append(header);
  std::int64_t number = plan.firstPointNumber;
  for (const CheckedPoint& p : points) {
    for (; number < p.number; ++number) writer.append(gapBytes());
    writer.append(spool.record(p.ordinal));
    ++number;
  }
  writer.flush();
  staged.commit(files::Existing::refuse);
}

int importIntoNewFile(const cli::Streams& streams, const ImportNames& names, const CheckedLines& lines,
                      RecordSpool& spool, bool scan) {
  // The file as a whole is judged on all the lines, so only when none is refused.
  if (!lines.refusals.empty()) return refuse(streams, names, lines.refusals, "", false);
  const NewFilePlan plan = planNewFile(lines.points, scan);
  if (!plan.refusal.empty()) return refuse(streams, names, {}, plan.refusal, false);
  writeNewFile(names, plan, lines.points, spool);
  const auto points = static_cast<long>(lines.points.size());
  streams.out << names.target << ": made in " << (scan ? "scan" : "direct") << " mode with "
              << plural(points, "point", "points") << " and "
              << plural(plan.records - points, "empty record", "empty records") << '\n';
  return cli::exitDone;
}

// The file a link leads to is the one that is replaced: the link stays.
std::string replacedName(const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_symlink(name, error)) return name;
  const std::filesystem::path resolved = std::filesystem::canonical(name, error);
  return error ? name : resolved.string();
}

std::string littleEndian(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((u >> (8 * i)) & 0xffU);
  return bytes;
}

// A copy of the file with the plan's records written over it or after it,
// the header's last point number raised, put in place of the file.
void rewriteExistingFile(const std::string& target, const ImportPlan& plan, RecordSpool& spool) {
  const std::string name = replacedName(target);
  files::StagedFile staged(name);
  staged.keepPermissionsOf(name);
  {
    files::BlockWriter writer(staged);
    files::BlockReader original(name);
    FileCopier copier(original, writer);
    if (plan.raisedLastPointNumber) {
      copier.copyUpTo(routegen::lastPointOffset);
      writer.append(littleEndian(*plan.raisedLastPointNumber));
      copier.skip(4);
    }
    for (const RecordWrite& write : plan.writes) {
      copier.copyUpTo(routegen::recordOffset(static_cast<long>(write.record)));
      writer.append(write.source == gapSource ? gapBytes() : spool.record(write.source));
      copier.skip(routegen::recordSize);
    }
    copier.copyRest();
    writer.flush();
  }
  staged.commit(files::Existing::replace);
}

// The file is closed before it is replaced (Windows replaces no open file).
int importIntoExistingFile(const cli::Streams& streams, const ImportNames& names, const CheckedLines& lines,
                           RecordSpool& spool, std::optional<OpenedFile>& opened, bool replace) {
  const ExistingFile existing{names.target, opened->file().scanMode(), opened->file().firstPointNumber(),
                              opened->file().lastPointNumber(), opened->storedNumbers()};
  const ImportPlan plan = planImport(existing, lines.points, replace);
  opened.reset();
  if (!lines.refusals.empty() || !plan.refusals.empty() || !plan.refusal.empty()) {
    // The file as a whole is judged on all the lines, so only when none is refused.
    const std::string whole = lines.refusals.empty() ? plan.refusal : "";
    RefusalList all = lines.refusals;
    all.add(plan.refusals);
    return refuse(streams, names, all, whole, true);
  }
  rewriteExistingFile(names.target, plan, spool);
  streams.out << names.target << ": " << plural(plan.added, "point", "points") << " added, " << plan.replaced
              << " replaced";
  if (plan.emptyRecords > 0) {
    streams.out << ", " << plural(plan.emptyRecords, "empty record", "empty records") << " for the gaps";
  }
  streams.out << '\n';
  return cli::exitDone;
}

// The lines of the CSV, their points in the spool. Most files are read once:
// with the comma, for as long as the lines show that a survey of the text
// would find it. Any other file is surveyed first and then read. The spool
// is made at the first point of the first reading; where that fails, the
// survey comes first, as for any other file, and says what it finds.
CheckedLines checkedLines(files::BlockSource& csv, const ImportNames& names, std::optional<FieldOrder> order,
                          std::optional<RecordSpool>& spool) {
  const auto keep = [&](const routegen::PointRecord& point) {
    if (!spool) spool.emplace(names.target);
    spool->add(point);
  };
  if (!startsAsWideText(csv)) {
    try {
      CheckedLines lines = checkPointLines(csv, ',', order, keep, Reading::whileSurveyed, machineCrewSize());
      if (lines.surveyed) {
        if (!spool) spool.emplace(names.target);
        return lines;
      }
    } catch (const files::FileError&) {
      // Said again, in its place after the survey, where it comes again.
    }
  }
  const TextSurvey survey = surveyText(csv);
  if (!survey.text) throw cli::Failure{names.csv, "not a text file (UTF-16?)"};
  spool.emplace(names.target);
  return checkPointLines(csv, survey.separator, order, keep, Reading::whole, machineCrewSize());
}

}  // namespace

int runImport(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(2, "FILE.csv FILE.cr5");
  std::optional<FieldOrder> order;
  if (arguments.value("--order")) order = fieldOrderOf(arguments.choice("--order", "pnezd", fieldOrderWords));
  const std::string& csvFile = arguments.names()[0];
  const ImportNames names{csvFile, csvFile == "-" ? "standard input" : csvFile, arguments.names()[1]};
  const bool existing = fileExists(names.target);
  const files::WriterLock lock(names.target);  // the one writer of the file until the end of the run
  if (existing && arguments.has("--scan")) {
    throw cli::Failure{names.target, "is already there; --scan is for making a new file"};
  }
  // An existing file that cannot be written is refused before the CSV is read.
  std::optional<OpenedFile> opened;
  if (existing) opened.emplace(names.target, routegen::FileAccess::readAndWrite);
  CsvInput input(names);
  std::optional<RecordSpool> spool;
  const CheckedLines lines = checkedLines(input.blocks(), names, order, spool);
  spool->finish();
  if (lines.points.empty() && lines.refusals.empty()) throw cli::Failure{names.csv, "holds no points"};
  if (existing) return importIntoExistingFile(streams, names, lines, *spool, opened, arguments.has("--replace"));
  return importIntoNewFile(streams, names, lines, *spool, arguments.has("--scan"));
}

}  // namespace cogo
