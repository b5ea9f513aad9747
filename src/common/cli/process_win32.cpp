#include "common/cli/process.hpp"

namespace cli {

// Windows has no file-size limit signal, and a Ctrl-C ends the tool at once:
// its staged files are open and cannot be removed then.
void prepareProcess() {}

SignalsHeld::SignalsHeld() {}

SignalsHeld::~SignalsHeld() {}

}  // namespace cli
