// How ROUTEGEN shows what the coordinate file reports.
#pragma once

#include <functional>

#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file_error.hpp"

namespace routegen {

// "NAME was removed or cut short by another program.", status 1.
console::Stop changedFileStop(const CoordinateFileChanged& changed);

// Runs the dialogue, each failure of the coordinate file turned into the
// stop that shows it (a failed read or write stays a files::FileError, which
// console::runDialogue shows).
int withCoordinateScreens(const std::function<int()>& dialogue);

}  // namespace routegen
