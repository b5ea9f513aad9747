// The job a design import makes: its name, its sequence file and the table
// of baseline points the import prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "landxml/baseline_plan.hpp"

namespace landxml {

// The job name made from an alignment's name: its letters and digits, upper
// case, at most 8 ("Main Road 2" gives "MAINROAD"); empty when it has none.
std::string jobNameFrom(const std::string& alignmentName);

// Why a job name cannot be used, or the empty text: it must be letters,
// digits, "_" or "-", and NAME.cr5 must pass ROUTEGEN's file-name check.
std::string jobNameFault(const std::string& name);

// Lines wrapped before this length.
inline constexpr std::size_t sequenceLineLength = 70;

// The sequence file: the job name and "." on the first line, then the
// baseline numbers separated by blanks over as many lines as they need; CR LF.
std::string sequenceText(const std::string& jobName, const std::vector<std::int32_t>& entries);
int lineCount(const std::string& text);

// The sequence file of a road of several baselines: each begins on a line of
// its own, labelled by the job name (and its number from the second on) and
// a full stop, since ROUTEGEN reads the points of the chosen lines from the
// first full stop on. With the first and last line of each baseline.
struct SequenceFile {
  std::string text;
  std::vector<std::pair<int, int>> lines;
};
SequenceFile sequenceFile(const std::string& jobName, const BaselinePlan& plan);

// "baseline K: sequence lines F-L, start station S, stations A to B", one
// line per baseline: what ROUTEGEN's start-up takes for each, S in every digit
// that gives the design's station back.
std::string baselineLines(const BaselinePlan& plan, const SequenceFile& sequence);

// The table of baseline points: number, role, station, northing, easting.
std::string pointTable(const std::vector<BaselinePoint>& points);

}  // namespace landxml
