// How a tool's process meets faults from outside: a file-size limit makes a
// write fail (EFBIG) instead of killing the tool, and Ctrl-C, SIGTERM and
// SIGHUP take the tool's temporary files away before it ends by the signal.
// Linux in process_posix.cpp; on Windows (process_win32.cpp) a temporary
// file left by Ctrl-C is removed by the tool's next run.
#pragma once

namespace cli {

void prepareProcess();

// Holds Ctrl-C, SIGTERM and SIGHUP back for as long as it lives: one that
// comes meanwhile ends the tool only when the guard is gone, so that files
// put in place together are never left half done by such a signal.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace cli
