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
SequenceFile countSequenceLines(const std::string& contents);

// Fills the baseline list from data lines first..last (counted from 1).
void loadBaselineList(const SequenceFile& file, int first, int last, BaselineList& list);

// Marks the radius points of the list.
void markCurveFlags(BaselineList& list);

}  // namespace routegen
