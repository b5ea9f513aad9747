// What the profile writes beside its line: the PVIs with their stations,
// elevations, curve lengths and K values, the BVCs and EVCs, the high and low
// points and the grades in percent, each where nothing else is, or left out.
#pragma once

#include <vector>

#include "roadplot/labels.hpp"
#include "roadplot/profile_view.hpp"
#include "roadplot/vertical_curves.hpp"

namespace roadplot {

// The view's heading, above the grid's top left corner.
Label profileHeading(const Drawing& drawing, const ProfileFrame& frame);

// The labels of the profile, the PVIs first, then each curve's ends, its
// high or low point and the grades; one that finds no free place is left
// out. They stay inside the grid or in the band above it beside the heading,
// off the profile line (its pieces) and the marks.
std::vector<Label> profileLabels(const Drawing& drawing, const ProfileDesign& design,
                                 const std::vector<ProfilePiece>& pieces, const ProfileFrame& frame);

}  // namespace roadplot
