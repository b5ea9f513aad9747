#include "common/cli/process.hpp"

#include <signal.h>

#include "common/files/pending_files.hpp"

namespace cli {
namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int ending : endingSignals) sigaddset(&set, ending);
  return set;
}

// Removes the temporary files, then ends the tool by the same signal, so
// that the shell sees how it ended.
extern "C" void removeAndEndOnSignal(int ending) {
  files::removePendingAtSignal();
  ::signal(ending, SIG_DFL);
  ::raise(ending);
}

}  // namespace

void prepareProcess() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = removeAndEndOnSignal;
  action.sa_mask = endingSet();
  for (int ending : endingSignals) sigaction(ending, &action, nullptr);
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = endingSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

SignalsHeld::~SignalsHeld() {
  const sigset_t set = endingSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace cli
