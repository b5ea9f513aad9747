// The PVI file of a job made from a LandXML design profile.
#pragma once

#include <string>
#include <vector>

#include "landxml/baseline_plan.hpp"
#include "landxml/design.hpp"

namespace landxml {

struct PviEntry {
  double station = 0.0;
  double elevation = 0.0;
  double curveLength = 0.0;  // 0 at a plain grade break
};

struct ProfilePlan {
  std::vector<PviEntry> entries;
  std::vector<std::string> notes;  // curves made parabolas or shortened, ends closed: for the summary
};

// The stations the profile is to cover, and the file's unit (for the
// millimetre limits).
struct ProfileReach {
  double startStation = 0.0;
  double endStation = 0.0;
  double unitsPerMetre = 1.0;
  // With station equations: the road's end in internal stations, and the
  // equations, for a profile whose stations run on without them.
  double internalEndStation = 0.0;
  std::vector<StationShift> shifts;
};

// The stations a road's profile is to cover: from its first baseline's
// start to its end, as the design or ROUTEGEN has it, whichever is farther.
ProfileReach profileReach(const BaselinePlan& plan, double unitsPerMetre);

// One entry per PVI (curve length 0), ParaCurve (its length) and CircCurve
// (the symmetric parabola of its length through its PVI, when the two differ
// by at most 1 mm along the curve), in order. Vertical curves that overlap
// are shortened to touch when that moves neither by more than 1 mm from its
// design (for two ParaCurves only an overlap below 1 micrometre, a producer's
// rounding). A profile that begins or ends at most 1 mm inside the road is
// closed by carrying its first or last grade to the road's end. On a road
// with station equations, a profile that ends at the road's internal end
// rather than at its stationed one has its stations moved onto the
// equations' stations. Refuses
// (cli::Failure on fileName) UnsymParaCurve entries, circular curves too far
// from a parabola, entries whose numbers are missing, more entries than a PVI
// file holds, and a profile that ROUTEGEN's own profile check would stop at,
// with its message.
ProfilePlan planProfile(const DesignProfile& profile, const std::string& fileName, const ProfileReach& reach);

// The same without a road: nothing is closed, in metres.
ProfilePlan planProfile(const DesignProfile& profile, const std::string& fileName);

// The PVI file: "station,elevation,length" per line, CR LF, exact digits.
std::string pviText(const std::vector<PviEntry>& entries);

// Where the profile leaves stations of the alignment without an elevation:
// it begins after the start or ends before the end. Texts for warnings, with
// the digits that tell the two stations apart; none when it covers the road.
std::vector<std::string> coverageGaps(const std::vector<PviEntry>& entries, double startStation, double endStation);

}  // namespace landxml
