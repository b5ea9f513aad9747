/*
 * Words a changed coordinate file as one line, without clearing the screen or ringing the bell.
 */
#include "routegen/shell/coordinate_screens.hpp"

namespace routegen {

console::Stop changedFileStop(const CoordinateFileChanged& changed) {
  return console::Stop{console::exitError, false, false,
                       {changed.name + " was removed or cut short by another program."}};
}

}  // namespace routegen
