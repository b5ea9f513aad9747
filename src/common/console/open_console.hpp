// Chooses the console for this run: the terminal console when standard input
// is a terminal, the scripted console otherwise.
#pragma once

#include <memory>

#include "common/console/console.hpp"

namespace console {

// The terminal console takes the terminal into raw mode and gives it back when
// destroyed, at exit and on SIGINT, SIGTERM and SIGHUP.
std::unique_ptr<Console> openConsole();

}  // namespace console
