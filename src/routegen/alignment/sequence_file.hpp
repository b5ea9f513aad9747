// The sequence file: the point numbers of the baseline, in order along the road.
#pragma once

#include <string>
#include <vector>

#include "routegen/alignment/baseline.hpp"

namespace routegen {

// The coordinate file name up to and including its "." (at dotPosition,
// counted from 1), then "SEQ": ROAD.cr5 gives ROAD.SEQ.
std::string sequenceFileName(const std::string& coordinateName, int dotPosition);

struct SequenceFile {
  std::vector<std::string> dataLines;  // the lines after the header line, if any
  bool hasHeader = false;
  int lineCount() const { return static_cast<int>(dataLines.size()); }
};

// Reads the file and applies the header-line rule (every line 79 characters,
// "     1" at columns 38-43, the count of the following lines at 44-49).
// Lines end in CR LF or a lone LF; a file with no bytes has no line.
SequenceFile countSequenceLines(const std::string& contents);

// countSequenceLines of the file at the path; a file that cannot be read ends
// the program with "Cannot read PATH: reason".
SequenceFile readSequenceFile(const std::string& path);

// Fills the baseline list from data lines first..last (counted from 1; a range
// outside the file is cut to it). Text is ignored up to the first "." of the
// range; then blank-separated point tokens, "@" starting a comment, "n*" the
// first point of a range. A format error, a token beyond 32 bits, or a list
// that would grow past 200 entries ends the reading silently with what was
// stored. Ranges are counted in 64 bits. The caller then puts the traversal
// at the first element (currentElement = 1 in its traversal state).
void loadBaselineList(const SequenceFile& file, int first, int last, BaselineList& list);

// Marks the radius points of the list: a negative entry, whose next entry (the
// curve's PT) is never itself a radius point. Reads no entry past 200.
void markCurveFlags(BaselineList& list);

// The baseline list of lines first..last with its curve flags, as the
// start-up loads it.
BaselineList loadBaseline(const SequenceFile& file, int first, int last);

}  // namespace routegen
