// Why a job cannot be opened: which of its input files or choices is refused,
// with what the refusal names (the file, the sequence lines, the station).
// ROUTEGEN's start-up shows it as its screen, the tools as their message.
#pragma once

#include <string>

namespace routegen {

enum class JobFault {
  badFileName,            // the coordinate file's name fails the file-name check
  coordinateFileRefused,  // the coordinate file cannot be used (refusal: the start-up's words)
  noSequenceFile,         // no sequence file beside the coordinate file (file: the name looked for)
  emptySequenceFile,      // the sequence file has no line (file)
  lineBelowOne,           // a sequence line number below 1
  lineBeyondLast,         // a sequence line beyond the last (lineCount)
  lastBeforeFirst,        // the last sequence line before the first
  noPointNumbers,         // the chosen lines hold no point number (firstLine, lastLine)
  tooManyPoints,          // the chosen lines hold more points than a baseline takes (firstLine, lastLine)
  pviFileRefused,         // the PVI file cannot be used (refusal: the start-up's words)
  invalidStation,         // the start station is no number (station)
};

struct JobError {
  JobFault fault = JobFault::badFileName;
  std::string file{};
  int firstLine = 0;  // the chosen sequence lines, counted from 1
  int lastLine = 0;
  int lineCount = 0;  // the sequence file's data lines
  double station = 0.0;
  std::string refusal{};
  bool operator==(const JobError&) const = default;
};

}  // namespace routegen
