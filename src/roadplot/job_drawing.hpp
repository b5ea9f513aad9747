// The drawing of a job: the baseline, ticks, points and profile that
// ROUTEGEN's own code makes of the coordinate file, the sequence lines, the
// start station and the PVI file.
#pragma once

#include "roadplot/drawing.hpp"
#include "roadplot/request.hpp"

namespace roadplot {

// Reads the job; a file that cannot be used, a bad baseline or a profile
// that fails its checks is a cli::Failure naming the file, in ROUTEGEN's
// own words.
Drawing jobDrawing(const PlotRequest& request);

}  // namespace roadplot
