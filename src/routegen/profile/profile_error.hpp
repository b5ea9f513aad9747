// Why a PVI file or the profile it holds is refused: the check that failed and
// the entries it names. The programs word it: ROUTEGEN's start-up as its
// screen, the tools as their message.
#pragma once

#include <string>

namespace routegen {

// The checks of a profile, in the order they are made (the first failing one
// is reported), and the refusal of a PVI file at its first line.
enum class ProfileFault {
  notAPviFile,          // the first line is not that of a PVI file
  tooFewEntries,        // fewer than two entries
  negativeCurveLength,  // a vertical curve shorter than nothing
  stationsOutOfOrder,   // a PVI station before the one before it
  curvesCrossing,       // a vertical curve that begins before the one before it ends
  noBackGrade,          // a vertical curve on the first entry
  noAheadGrade,         // a vertical curve on the last entry
};

struct ProfileError {
  ProfileFault fault = ProfileFault::tooFewEntries;
  int entry = 0;                 // the entry the check names, from 1; 0 for the file as a whole
  double station = 0.0;          // its PVI station
  double previousStation = 0.0;  // the station of the entry before it (out of order, crossing)
  std::string file{};            // the PVI file, where the reader knows its name
  bool operator==(const ProfileError&) const = default;
};

}  // namespace routegen
