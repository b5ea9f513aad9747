// The start-up's words for a refused job or profile, and the screens of those
// that end the program.
#include "routegen/shell/job_screens.hpp"

#include "common/files/file_names.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/baseline.hpp"

namespace routegen {
namespace {

// "Sequence line 4" or "Sequence lines 4 to 6", then the verb for one line or several.
std::string chosenLines(int first, int last, const char* one, const char* several) {
  // The result ends at the verb without a blank, so callers begin their own part with one.
  if (first == last) return "Sequence line " + text::wholeText(first) + " " + one;
  return "Sequence lines " + text::wholeText(first) + " to " + text::wholeText(last) + " " + several;
}

std::string tooManyPointsText(int first, int last) {
  // Taken from baselineCapacity, so both numbers in the sentence follow the limit when it changes.
  const std::string most = text::wholeText(baselineCapacity);
  return chosenLines(first, last, "holds", "hold") + " more than " + most + " points; a baseline takes at most " +
         most + ".";
}

// Tests for the one exception, so a fault added to ProfileFault gets the bell and the "ERROR"
// heading unless it is excluded here too.
bool failedACheck(const ProfileError& error) { return error.fault != ProfileFault::notAPviFile; }

}  // namespace

std::string sequenceLinesText(int count) {
  return "Sequence file has only " + text::wholeText(count) + (count == 1 ? " line." : " lines.");
}

std::string noPointNumbersText(int first, int last) {
  return chosenLines(first, last, "has", "have") + " no point numbers.";
}

// The fault decides which other fields are read: the line range for noPointNumbers and
// tooManyPoints, lineCount for lineBeyondLast, station for invalidStation. Whoever throws the
// error must fill those its fault uses.
std::string jobErrorText(const JobError& error) {
  switch (error.fault) {
    case JobFault::badFileName: return files::badFileName;
    case JobFault::coordinateFileRefused:
    // These two refusals arrive already worded and are passed on unchanged.
    case JobFault::pviFileRefused: return error.refusal;
    case JobFault::noSequenceFile: return "Sequence file does not exist.";
    case JobFault::emptySequenceFile: return "Sequence file " + error.file + " has no lines.";
    case JobFault::lineBelowOne: return "Sequence lines are counted from 1.";
    case JobFault::lineBeyondLast: return sequenceLinesText(error.lineCount);
    case JobFault::lastBeforeFirst: return "Last line cannot be less than first.";
    case JobFault::noPointNumbers: return noPointNumbersText(error.firstLine, error.lastLine);
    case JobFault::tooManyPoints: return tooManyPointsText(error.firstLine, error.lastLine);
    case JobFault::invalidStation: return text::stationText(error.station) + " is not a valid station.";
  }
  // Reached only by a value that no case names. Without a default label, compilers can warn when a
  // new enumerator has no words here.
  return {};
}

std::string profileErrorText(const ProfileError& error) {
  // Both stations are formatted before the switch, though some faults use one or neither.
  const std::string at = text::stationText(error.station);
  const std::string before = text::stationText(error.previousStation);
  switch (error.fault) {
    case ProfileFault::notAPviFile: return error.file + " is not an acceptable PVI file.";
    case ProfileFault::tooFewEntries: return "PVI file must have at least two entries.";
    case ProfileFault::negativeCurveLength: return "Vertical curve at " + at + " cannot have a negative length.";
    // The entry's own station comes first here and the previous one second, the reverse of the
    // crossing message: station 500 after 600 reads "PVI stations 5+00.00 and 6+00.00 are out of
    // order."
    case ProfileFault::stationsOutOfOrder: return "PVI stations " + at + " and " + before + " are out of order.";
    case ProfileFault::curvesCrossing: return "Vertical curves are crossing between " + before + " and " + at + ".";
    case ProfileFault::noBackGrade: return "Vertical curve at " + at + " has no back grade.";
    case ProfileFault::noAheadGrade: return "Vertical curve at " + at + " has no ahead grade.";
  }
  return {};
}

console::Stop jobErrorScreen(const JobError& error) {
  if (error.fault == JobFault::noSequenceFile) return console::Stop{console::exitError, false, false, {"", jobErrorText(error)}};
  return console::Stop{console::exitError, false, false, {jobErrorText(error)}};
}

console::Stop profileErrorScreen(const ProfileError& error) {
  if (!failedACheck(error)) return console::Stop{console::exitError, false, false, {profileErrorText(error)}};
  return console::Stop{console::exitError, true, true, {"ERROR", "", profileErrorText(error)}};
}

std::string profileErrorLine(const ProfileError& error) {
  // Asks the same failedACheck as the screen, so both agree on which faults carry "ERROR";
  // notAPviFile gives its sentence alone.
  return failedACheck(error) ? "ERROR " + profileErrorText(error) : profileErrorText(error);
}

}  // namespace routegen
