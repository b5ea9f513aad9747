// A job's input files as ROUTEGEN's start-up takes them: the coordinate file,
// the sequence file beside it, the PVI file and the superelevation file beside
// that. The pieces serve the start-up's dialogue; openJob takes the same
// choices without any dialogue, for programs that read a job.
#pragma once

#include <string>
#include <vector>

#include "common/files/text_file.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/alignment/sequence_file.hpp"
#include "routegen/job/job_error.hpp"
#include "routegen/staking/run_parameters.hpp"

namespace routegen {

// A typed name that passed the file-name check, with the position of its "."
// counted from 1 in the whole name. Where the program converts the name to
// upper case, typed keeps the case in which it was typed.
struct AcceptedName {
  std::string name;
  int dotPosition = 0;
  std::string typed;
};

// The name with its "." in place: the extension appended when it had none.
AcceptedName withExtension(const std::string& name, int dotPosition, const std::string& extension);

// Opens the coordinate file (or its stand-in differing only in case) and reads
// its header; by default as its one writer, under the writers' lock, going on
// from where a write cut off between the header and its record left the file
// (goOnAfterACutOffWrite). Returns
// why it cannot be used, in the start-up's words ("NAME is in use by another
// program." when another writer holds it), or the empty text when it is open.
std::string openCoordinateFile(CoordinateFile& file, const std::string& name,
                               FileAccess access = FileAccess::soleWriter);

// The sequence file beside the coordinate file, its lines counted. Throws
// JobError when it does not exist (noSequenceFile) or has no line
// (emptySequenceFile).
SequenceFile readSequenceBeside(const AcceptedName& coordinateName);

// The baseline list of sequence lines first..last with its curve flags. Lines
// that hold more points than a baseline takes throw JobError (tooManyPoints).
BaselineList loadChosenLines(const SequenceFile& file, int first, int last);

// The chosen sequence lines gave the list its first point: without one there
// is no baseline.
bool holdsPointNumbers(const BaselineList& list);

// A PVI file that passed its checks: its name, and the file open at its first
// data item.
struct PviFile {
  AcceptedName accepted;
  files::TextStream items;
};

// Checks a PVI answer: upper case, ".PVI" appended when it has no extension,
// the file found and its first line accepted. Returns why it cannot be used,
// or the empty text when file holds it.
std::string checkPviAnswer(const std::string& answer, PviFile& file);

// Loads and validates the profile of a checked PVI file; a failing profile
// throws ProfileError naming the file.
void loadProfile(const PviFile& file, ProfileTable& profile);

// The superelevation file beside the PVI file: not there, refused at its
// first line, or loaded with a warning for each side it cannot use.
struct SuperelevationFile {
  bool found = false;
  bool accepted = false;
  std::string name;  // the name the warnings give
  std::vector<SuperelevationWarning> warnings;
};
SuperelevationFile loadSuperelevation(const AcceptedName& pviName, SuperelevationTables& tables);

// The choices of ROUTEGEN's start-up.
struct JobChoices {
  std::string coordinateFile;  // as typed; ".cr5" is appended when it has no extension
  int firstLine = 1;           // sequence lines, counted from 1
  int lastLine = 1;
  double startStation = 0.0;
  std::string pviFile;         // empty: no profile, no elevations
  FileAccess access = FileAccess::soleWriter;  // readOnly for a program that only reads the job
};

// An opened job: the road, the run parameters (start station, and the next
// point number after the file's last) and the superelevation warnings, each
// as its lines.
struct Job {
  Road road;
  RunParameters parameters;
  std::vector<std::vector<std::string>> warnings;
};

// Opens the job the choices name, as the start-up would. Every refusal the
// start-up would ask again about throws JobError instead (a line number below
// 1 is lineBelowOne, a start station that is no number invalidStation), a
// failing profile ProfileError, a failed read files::FileError. The caller
// closes the coordinate file.
Job openJob(const JobChoices& choices);

}  // namespace routegen
