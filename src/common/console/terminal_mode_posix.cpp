#include "common/console/terminal_mode.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "common/console/screen_output.hpp"

namespace console {

namespace {

// The settings to give back. A signal handler and an exit hook can reach
// nothing but static storage, so this is process-wide state, one of the
// console's two pieces of it (the other: the held screen output); it lives
// only here.
struct SavedTerminal {
  struct termios settings {};
  int fd = -1;
  volatile sig_atomic_t raw = 0;
  bool handlersInstalled = false;
};

SavedTerminal& saved() {
  static SavedTerminal terminal;
  return terminal;
}

void restoreAtExit() { restoreTerminal(); }

// Async-signal-safe: write, tcsetattr and _exit only.
extern "C" void endOnSignal(int ending) {
  if (writeHeldOutputAtSignal(ending)) endAfterSignal(ending);
}

}  // namespace

void endAfterSignal(int ending) {
  SavedTerminal& terminal = saved();
  if (terminal.raw) {
    // End the line that was being typed, so that the shell's prompt starts
    // on a line of its own.
    const ssize_t ignored = ::write(STDOUT_FILENO, "\r\n", 2);
    (void)ignored;
    ::tcsetattr(terminal.fd, TCSAFLUSH, &terminal.settings);
    terminal.raw = 0;
  }
  ::_exit(ending == SIGINT ? 130 : 128 + ending);
}

bool isTerminal(int fd) { return ::isatty(fd) != 0; }

void useBinaryStandardStreams() {}

bool enterRawMode(int fd) {
  SavedTerminal& terminal = saved();
  struct termios original {};
  if (!::isatty(fd) || ::tcgetattr(fd, &original) != 0) return false;
  if (!terminal.raw) {
    terminal.settings = original;
    terminal.fd = fd;
  }
  struct termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // Ctrl-C must still raise SIGINT; the other signal keys (quit, suspend)
  // would leave the terminal raw behind a core dump or a stopped program, so
  // they arrive as plain keys instead.
  raw.c_lflag |= ISIG;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  installEndHandlers();
  terminal.raw = 1;
  if (::tcsetattr(fd, TCSAFLUSH, &raw) != 0) {
    terminal.raw = 0;
    return false;
  }
  return true;
}

void restoreTerminal() {
  SavedTerminal& terminal = saved();
  if (!terminal.raw) return;
  terminal.raw = 0;
  ::tcsetattr(terminal.fd, TCSAFLUSH, &terminal.settings);
}

void installEndHandlers() {
  SavedTerminal& terminal = saved();
  if (terminal.handlersInstalled) return;
  terminal.handlersInstalled = true;
  std::atexit(restoreAtExit);
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&action.sa_mask, ending);
  for (int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(ending, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace console
