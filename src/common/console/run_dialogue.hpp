// A program's dialogue run to its end, for main: the one place where a fatal
// stop is shown and becomes the exit status.
#pragma once

#include <functional>

#include "common/console/stop.hpp"

namespace console {

class Console;

// Shows the stop's screen: cleared and with the bell where it says so.
void showStop(Console& screen, const Stop& stop);

// Runs a program's dialogue to its end: returns the dialogue's exit status,
// or a Stop's once its screen is shown (a files::FileError's as its one-line
// stop), with everything the screen still held written out. A screen that
// cannot be written ends the program with status 1, its message on standard
// error.
int runDialogue(Console& screen, const std::function<int()>& dialogue);

}  // namespace console
