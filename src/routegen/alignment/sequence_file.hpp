// The sequence file: the point numbers of the baseline, in order along the road.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/files/text_file.hpp"
#include "routegen/alignment/baseline.hpp"

namespace routegen {

// The coordinate file name up to and including its "." (at dotPosition,
// counted from 1), then "SEQ": ROAD.cr5 gives ROAD.SEQ.
std::string sequenceFileName(const std::string& coordinateName, int dotPosition);

// A sequence file with its lines counted. It holds the file open (or the
// text), not its lines: loading reads the chosen lines again from the file.
struct SequenceFile {
  files::TextStream source;     // the file from its first byte
  std::uint64_t dataStart = 0;    // where the first data line begins
  std::int64_t dataLineCount = 0;
  bool hasHeader = false;
  // The data lines after the header line, if any (at most the largest int).
  int lineCount() const;
};

// Counts the lines and applies the header-line rule (every line 79
// characters, "     1" at columns 38-43, the count of the following lines at
// 44-49). Lines end in CR LF or a lone LF; a file with no bytes has no line.
SequenceFile countSequenceLines(const std::string& contents);

// countSequenceLines of the file at the path, read as a stream: the memory it
// takes does not grow with the file. A file that cannot be read throws
// files::FileError ("Cannot read").
SequenceFile readSequenceFile(const std::string& path);

// Fills the baseline list from data lines first..last (counted from 1; a range
// outside the file is cut to it), reading no further than the last of them
// and holding none. Text is ignored up to the first "." of the
// range; then blank-separated point tokens, "@" starting a comment, "n*" the
// first point of a range. A format error or a token beyond 32 bits ends the
// reading silently with what was stored. Ranges are counted in 64 bits.
// Returns false when the lines hold more entries than the list takes (200):
// the list then holds the first 200, and the baseline is not the road's.
[[nodiscard]] bool loadBaselineList(const SequenceFile& file, int first, int last, BaselineList& list);

// Marks the radius points of the list: a negative entry, whose next entry (the
// curve's PT) is never itself a radius point. Reads no entry past 200.
void markCurveFlags(BaselineList& list);

// The baseline list of lines first..last with its curve flags, as the
// start-up loads it; nothing when the lines hold more than 200 entries.
std::optional<BaselineList> loadBaseline(const SequenceFile& file, int first, int last);

}  // namespace routegen
