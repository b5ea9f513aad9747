#include "routegen/shell/coordinate_screens.hpp"

namespace routegen {

console::Stop changedFileStop(const CoordinateFileChanged& changed) {
  return console::Stop{console::exitError, false, false,
                       {changed.name + " was removed or cut short by another program."}};
}

int withCoordinateScreens(const std::function<int()>& dialogue) {
  try {
    return dialogue();
  } catch (const CoordinateFileChanged& changed) {
    throw changedFileStop(changed);
  }
}

}  // namespace routegen
