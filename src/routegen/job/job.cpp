// The input files of a job, found, read and checked as the start-up does.
#include "routegen/job/job.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/console/stop.hpp"
#include "common/files/file_names.hpp"
#include "common/files/text_file.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/text_forms.hpp"

namespace routegen {
namespace {

// The name up to and including its ".", then the companion's extension.
AcceptedName companionName(const AcceptedName& accepted, const std::string& extension) {
  // dotPosition counts from 1, so it equals the length up to and including the dot: for "ROAD.PVI"
  // it is 5, and the first five characters "ROAD." plus "SUP" give "ROAD.SUP". The extension is
  // therefore passed without its dot.
  const auto upToDot = static_cast<std::size_t>(accepted.dotPosition);
  return {accepted.name.substr(0, upToDot) + extension, accepted.dotPosition,
          accepted.typed.substr(0, upToDot) + extension};
}

console::Stop refusal(const std::string& line) { return console::Stop{console::exitError, false, false, {line}}; }

AcceptedName openCoordinates(const std::string& typed, FileAccess access, CoordinateFile& file) {
  const auto check = files::checkFileName(typed);
  if (typed.empty() || !check.ok) throw refusal(files::badFileName);
  AcceptedName accepted = withExtension(typed, check.dotPosition, ".cr5");
  const std::string message = openCoordinateFile(file, accepted.name, access);
  if (!message.empty()) throw refusal(message);
  return accepted;
}

void loadBaseline(const AcceptedName& coordinateName, const JobChoices& choices, BaselineList& list) {
  const SequenceFile sequence = readSequenceBeside(coordinateName);
  const int count = sequence.lineCount();
  if (choices.firstLine < 1 || choices.lastLine < 1) throw refusal("Sequence lines are counted from 1.");
  if (choices.firstLine > count || choices.lastLine > count) throw refusal(sequenceLinesText(count));
  if (choices.lastLine < choices.firstLine) throw refusal("Last line cannot be less than first.");
  list = loadChosenLines(sequence, choices.firstLine, choices.lastLine);
  const std::string empty = emptyBaselineText(list, choices.firstLine, choices.lastLine);
  if (!empty.empty()) throw refusal(empty);
}

void loadJobProfile(const std::string& answer, Job& job) {
  ProfileTable& profile = job.road.profile;
  if (answer.empty()) {
    profile.inUse = false;
    // Without a profile the end marker goes into the first row, as rows are counted from 1. The
    // superelevation file is not looked for either.
    profile.row[1].station = endMarker;
    return;
  }
  PviFile file;
  const std::string message = checkPviAnswer(answer, file);
  if (!message.empty()) throw refusal(message);
  loadProfile(file, profile);
  // The superelevation file is optional: a missing one passes without a message, one that is found
  // but not accepted adds a warning, and neither stops the job.
  const SuperelevationFile sup = loadSuperelevation(file.accepted, job.road.superelevation);
  if (sup.found && !sup.accepted) {
    job.warnings.push_back({"WARNING!, " + sup.name + " is not an acceptable file.",
                            "No superelevations will be computed."});
  }
  for (const auto& warning : sup.warnings) job.warnings.push_back({warning.reason, warning.consequence});
}

}  // namespace

// dotPosition 0 means that the name has no dot: "ROAD" with ".PVI" becomes "ROAD.PVI" with its dot
// at 5. A name with a dot keeps its own extension, even a different one, so a caller that insists
// on an extension must test for it.
AcceptedName withExtension(const std::string& name, int dotPosition, const std::string& extension) {
  if (dotPosition != 0) return {name, dotPosition, name};
  return {name + extension, static_cast<int>(name.size()) + 1, name + extension};
}

// Returns an empty text on success and otherwise the message to show, which openCoordinates turns
// into a Stop.
std::string openCoordinateFile(CoordinateFile& file, const std::string& name, FileAccess access) {
  auto resolved = files::resolveInputFile(name);
  if (!resolved) return "File does not exist.";
  switch (readCoordinateHeader(file, *resolved, access)) {
    case HeaderRead::ok:
      if (access == FileAccess::soleWriter) goOnAfterACutOffWrite(file);
      return {};
    case HeaderRead::tooShort: return *resolved + " is too short to be a coordinate file.";
    case HeaderRead::inUse: return *resolved + " is in use by another program.";
    case HeaderRead::cannotOpen: break;
  }
  return *resolved + " " + cannotOpenReason(file, access);
}

std::string emptyBaselineText(const BaselineList& list, int first, int last) {
  if (list.at(1) != 0) return {};
  if (first == last) return "Sequence line " + text::wholeText(first) + " has no point numbers.";
  return "Sequence lines " + text::wholeText(first) + " to " + text::wholeText(last) + " have no point numbers.";
}

SequenceFile readSequenceBeside(const AcceptedName& coordinateName) {
  const std::string name = sequenceFileName(coordinateName.name, coordinateName.dotPosition);
  const auto resolved = files::resolveInputFile(name);
  if (!resolved) throw console::Stop{console::exitError, false, false, {"", "Sequence file does not exist."}};
  SequenceFile file = readSequenceFile(*resolved);
  if (file.lineCount() == 0) throw refusal("Sequence file " + *resolved + " has no lines.");
  return file;
}

std::string sequenceLinesText(int count) {
  return "Sequence file has only " + text::wholeText(count) + (count == 1 ? " line." : " lines.");
}

BaselineList loadChosenLines(const SequenceFile& file, int first, int last) {
  // A different function from the file-local loadBaseline above, chosen by its arguments. An empty
  // result is reported as more points than baselineCapacity.
  std::optional<BaselineList> list = loadBaseline(file, first, last);
  if (list) return *list;
  const std::string lines = first == last ? "Sequence line " + text::wholeText(first) + " holds"
                                          : "Sequence lines " + text::wholeText(first) + " to " +
                                                text::wholeText(last) + " hold";
  const std::string most = text::wholeText(baselineCapacity);
  throw refusal(lines + " more than " + most + " points; a baseline takes at most " + most + ".");
}

// Works with two spellings: the answer "road" gives the name "ROAD.PVI" for the checks and
// messages, and the typed form "road.PVI" for finding the file. Returns an empty text when the
// file is acceptable, and only then are its items filled in for loadProfile.
std::string checkPviAnswer(const std::string& answer, PviFile& file) {
  AcceptedName& accepted = file.accepted;
  const std::string upper = text::upperCase(answer);
  const auto check = files::checkFileName(upper);
  if (!check.ok) return files::badFileName;
  accepted = withExtension(upper, check.dotPosition, ".PVI");
  accepted.typed = withExtension(answer, check.dotPosition, ".PVI").name;
  // The length is tested first because size() - 4 is unsigned: for "A.B" it would wrap round to a
  // huge position and substr would throw.
  if (accepted.name.size() < 4 || accepted.name.substr(accepted.name.size() - 4) != ".PVI")
    return "PVI file must have .PVI extension.";
  const auto resolved = files::resolveUpperCaseFirst(accepted.typed);
  if (!resolved) return accepted.name + " does not exist.";
  files::TextStream items = files::TextStream::openFile(*resolved);
  if (!acceptEntryFile(items).accepted) return accepted.name + " is not an acceptable PVI file.";
  file.items = std::move(items);
  return {};
}

void loadProfile(const PviFile& file, ProfileTable& profile) {
  files::ItemReader items(file.items);
  loadEntryTable(items, profile.row);
  validateProfile(profile);
}

SuperelevationFile loadSuperelevation(const AcceptedName& pviName, SuperelevationTables& tables) {
  SuperelevationFile result;
  const AcceptedName companion = companionName(pviName, "SUP");
  result.name = companion.name;
  const auto resolved = files::resolveUpperCaseFirst(companion.typed);
  if (!resolved) return result;
  result.found = true;
  files::TextStream file = files::TextStream::openFile(*resolved);
  if (!acceptEntryFile(file).accepted) return result;
  result.accepted = true;
  // Set only once the file is accepted. The two earlier returns leave the tables untouched, and
  // found and accepted tell the caller which of them was taken.
  tables.available = true;
  files::ItemReader items(std::move(file));
  // The entries are first read into the right side's table; splitSuperelevation works on the
  // loaded tables, so it has to come after this.
  loadEntryTable(items, tables.right);
  result.warnings = splitSuperelevation(tables);
  return result;
}

Job openJob(const JobChoices& choices) {
  Job job;
  // Opened before the try block, so the handler closes only a coordinate file that was opened. The
  // accepted name also leads to the sequence file.
  const AcceptedName coordinateName = openCoordinates(choices.coordinateFile, choices.access, job.road.coordinates);
  try {
    const std::int32_t last = job.road.coordinates.lastPointNumber;
    // The next number is one past the last, 120 after 119; at INT32_MAX it stays there, as adding
    // 1 would overflow a signed integer.
    job.parameters.nextPointNumber = last < INT32_MAX ? last + 1 : last;
    loadBaseline(coordinateName, choices, job.road.baseline);
    loadJobProfile(choices.pviFile, job);
    if (!std::isfinite(choices.startStation))
      throw refusal(text::stationText(choices.startStation) + " is not a valid station.");
    job.parameters.startStation = choices.startStation;
    job.parameters.startStationText = text::compactText(choices.startStation);
  } catch (...) {
    // Whatever is thrown after the opening, a Stop or anything else, closes the coordinate file on
    // its way to the caller. On success the file is not closed here.
    closeCoordinateFile(job.road.coordinates);
    throw;
  }
  return job;
}

}  // namespace routegen
