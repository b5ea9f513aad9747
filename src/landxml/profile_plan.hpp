// The PVI file of a job made from a LandXML design profile.
#pragma once

#include <string>
#include <vector>

#include "landxml/design.hpp"

namespace landxml {

struct PviEntry {
  double station = 0.0;
  double elevation = 0.0;
  double curveLength = 0.0;  // 0 at a plain grade break
};

// One entry per PVI (curve length 0) and ParaCurve (its length), in order.
// Refuses (cli::Failure on fileName) CircCurve and UnsymParaCurve entries,
// entries whose numbers are missing, more entries than a PVI file holds, and
// a profile that ROUTEGEN's own profile check would stop at, with its message.
std::vector<PviEntry> planProfile(const DesignProfile& profile, const std::string& fileName);

// The PVI file: "station,elevation,length" per line, CR LF, exact digits.
std::string pviText(const std::vector<PviEntry>& entries);

// Where the profile leaves stations of the alignment without an elevation:
// it begins after the start or ends before the end (by more than the
// junction tolerance). Texts for warnings; none when it covers the road.
std::vector<std::string> coverageGaps(const std::vector<PviEntry>& entries, double startStation, double endStation);

}  // namespace landxml
