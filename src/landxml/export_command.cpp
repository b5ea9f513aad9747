// landxml export: a ROUTEGEN job written as LandXML 1.2.
#include "common/cli/run_moment.hpp"
#include "common/files/staged_file.hpp"
#include "common/text/linear_units.hpp"
#include "landxml/commands.hpp"
#include "landxml/job_export.hpp"
#include "routegen/shell/job_screens.hpp"
#include "routegen/shell/alignment_screens.hpp"

namespace landxml {
namespace {

// "FIRST-LAST", or one line alone.
std::pair<int, int> sequenceLines(const cli::Arguments& arguments) {
  std::optional<std::string> text = arguments.value("--lines");
  if (!text) throw cli::UsageError{"--lines FIRST-LAST is needed: the sequence lines of the baseline"};
  // The bounds keep both ends within 1 to 32767, so the casts to int below lose nothing.
  const auto range = cli::parseWholeNumberRange(*text, 1, 32767);
  if (!range) throw cli::UsageError{"--lines takes FIRST-LAST, sequence lines from 1, not \"" + *text + "\""};
  return {static_cast<int>(range->first), static_cast<int>(range->second)};
}

// Gathers and checks the options before the job is opened, so a usage error touches no file.
ExportChoices exportChoices(const cli::Arguments& arguments) {
  arguments.expectNames(1, "JOB.cr5");
  ExportChoices choices;
  choices.job.coordinateFile = arguments.names()[0];
  choices.job.access = routegen::FileAccess::readOnly;
  std::tie(choices.job.firstLine, choices.job.lastLine) = sequenceLines(arguments);
  // Asked for explicitly, since the default of 0.0 in the next call would otherwise quietly stand
  // in for a forgotten station.
  if (!arguments.has("--station")) throw cli::UsageError{"--station S is needed: the station of the first baseline point"};
  choices.job.startStation = arguments.station("--station", 0.0);
  // An empty name means no profile: addProfile returns at once on it.
  choices.job.pviFile = arguments.value("--pvi").value_or("");
  choices.points = arguments.has("--points");
  choices.unit = arguments.choice("--unit", "meter", text::linearUnitNames);
  return choices;
}

}  // namespace

int runExport(const cli::Arguments& arguments, const cli::Streams& streams) {
  ExportChoices choices = exportChoices(arguments);
  OutputDocument document;
  try {
    // The job's own errors are turned into a failure that names the coordinate file, even when the
    // profile is at fault.
    document = exportDocument(choices);
  } catch (const routegen::JobError& error) {
    throw cli::Failure{choices.job.coordinateFile, routegen::jobErrorText(error)};
  } catch (const routegen::ProfileError& error) {
    throw cli::Failure{choices.job.coordinateFile, routegen::profileErrorLine(error)};
  } catch (const routegen::AlignmentError& error) {
    throw cli::Failure{choices.job.coordinateFile, routegen::alignmentReason(error)};
  }
  // The moment is taken once the document is built and must be filled in before landXmlText turns
  // it into text.
  const cli::RunMoment moment = cli::runMoment();
  document.date = moment.date;
  document.time = moment.time;
  // The whole text exists before any output is opened, so an error up to here leaves an existing
  // output file as it was. With -o such a file is then replaced without asking.
  const std::string text = landXmlText(document);
  if (std::optional<std::string> output = arguments.value("-o")) {
    files::writeWholeFile(*output, text, files::Existing::replace);
  } else {
    streams.out << text;
  }
  return cli::exitDone;
}

}  // namespace landxml
