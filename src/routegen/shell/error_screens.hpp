// The one place where ROUTEGEN's dialogue meets what the core refuses: every
// typed error of the coordinate file, the job, its profile and its baseline
// that ends the program becomes the screen the program shows for it
// (console::Stop). A failed read or write stays a files::FileError, which
// console::runDialogue shows as its one line.
#pragma once

#include <functional>

namespace routegen {

// Runs the dialogue and returns its status; a refusal on the way ends it with
// its screen.
int withErrorScreens(const std::function<int()>& dialogue);

}  // namespace routegen
