// How the faults of a baseline are shown: ROUTEGEN's screens that end the
// program, and the one-line reasons the tools give.
#pragma once

#include <string>

#include "common/console/stop.hpp"
#include "routegen/alignment/alignment_error.hpp"

namespace routegen {

// "ERROR!", "", " 7 is an unused point." (cleared, with the bell);
// "Radii do not match>", " 2  -3   4"; "Curve with RP -3 has no PT.";
// "Baseline cannot begin with a radius point." (cleared): status 1.
console::Stop alignmentStop(const AlignmentError& error);

// The same words on one line, for a tool's "tool: FILE: reason":
// "ERROR! 7 is an unused point.", "Radii do not match> 2  -3   4", ...
std::string alignmentReason(const AlignmentError& error);

}  // namespace routegen
