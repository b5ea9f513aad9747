// landxml export: a ROUTEGEN job written as LandXML 1.2.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "common/console/stop.hpp"
#include "common/files/staged_file.hpp"
#include "landxml/commands.hpp"
#include "landxml/job_export.hpp"

namespace landxml {
namespace {

// "FIRST-LAST", or one line alone.
std::pair<int, int> sequenceLines(const cli::Arguments& arguments) {
  std::optional<std::string> text = arguments.value("--lines");
  if (!text) throw cli::UsageError{"--lines FIRST-LAST is needed: the sequence lines of the baseline"};
  const auto range = cli::parseWholeNumberRange(*text, 1, 32767);
  if (!range) throw cli::UsageError{"--lines takes FIRST-LAST, sequence lines from 1, not \"" + *text + "\""};
  return {static_cast<int>(range->first), static_cast<int>(range->second)};
}

ExportChoices exportChoices(const cli::Arguments& arguments) {
  arguments.expectNames(1, "JOB.cr5");
  ExportChoices choices;
  choices.job.coordinateFile = arguments.names()[0];
  choices.job.access = routegen::FileAccess::readOnly;
  std::tie(choices.job.firstLine, choices.job.lastLine) = sequenceLines(arguments);
  if (!arguments.has("--station")) throw cli::UsageError{"--station S is needed: the station of the first baseline point"};
  choices.job.startStation = arguments.station("--station", 0.0);
  choices.job.pviFile = arguments.value("--pvi").value_or("");
  choices.points = arguments.has("--points");
  choices.unit = arguments.choice("--unit", "meter", std::span<const std::string_view>(std::begin(linearUnits), std::end(linearUnits)));
  return choices;
}

// The moment of the export, in local time. SOURCE_DATE_EPOCH (seconds since
// 1970, as reproducible builds set it) fixes the moment, in UTC, so that the
// same job gives the same file byte for byte.
void stampNow(OutputDocument& document) {
  std::time_t moment = std::time(nullptr);
  bool fixed = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [stop, error] = std::from_chars(epoch, end, seconds);
    if (error != std::errc{} || stop != end || seconds < 0) {
      throw cli::Failure{"SOURCE_DATE_EPOCH", "not a count of seconds since 1970: \"" + std::string(epoch) + "\""};
    }
    moment = static_cast<std::time_t>(seconds);
    fixed = true;
  }
  // One thread: the shared result of localtime and gmtime is safe here.
  const std::tm* when = fixed ? std::gmtime(&moment) : std::localtime(&moment);
  if (when == nullptr) throw cli::Failure{"SOURCE_DATE_EPOCH", "out of range"};
  char date[16], time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", when);
  std::strftime(time, sizeof time, "%H:%M:%S", when);
  document.date = date;
  document.time = time;
}

}  // namespace

int runExport(const cli::Arguments& arguments, const cli::Streams& streams) {
  ExportChoices choices = exportChoices(arguments);
  OutputDocument document;
  try {
    document = exportDocument(choices);
  } catch (const console::Stop& stop) {
    throw cli::failureFromStop(choices.job.coordinateFile, stop);
  }
  stampNow(document);
  const std::string text = landXmlText(document);
  if (std::optional<std::string> output = arguments.value("-o")) {
    files::writeWholeFile(*output, text, files::Existing::replace);
  } else {
    streams.out << text;
  }
  return cli::exitDone;
}

}  // namespace landxml
