// How ROUTEGEN shows what the coordinate file reports.
#pragma once

#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file_error.hpp"

namespace routegen {

// "NAME was removed or cut short by another program.", status 1.
console::Stop changedFileStop(const CoordinateFileChanged& changed);

}  // namespace routegen
