// The Geodimeter Roadline file: the baseline's points, stations and radii.
#pragma once

#include "routegen/exports/session.hpp"

namespace routegen {

// "G - Geodimeter Roadline": walks the baseline with interval 0 and writes a
// record for every point the walk makes; stores no point. A record: "64="
// with the signed radius on a curve (not for the first record), "80="
// station, "37=" northing, "38=" easting, and on the last element of a curve
// the same three lines again once.
void exportRoadline(Session& session);

}  // namespace routegen
