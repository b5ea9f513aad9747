// The console's raw mode on Windows, and giving the console back: when the
// console is destroyed, at exit, on Ctrl-C and Ctrl-Break (as SIGINT on
// Linux: status 130) and when the console window closes (129).
#include "common/console/terminal_mode.hpp"

#include <fcntl.h>
#include <io.h>

#include <cstdlib>

#include "common/console/console_calls_win32.hpp"
#include "common/console/screen_output.hpp"

namespace console {

namespace {

// The modes to give back. A control handler and an exit hook can reach
// nothing but static storage, so this is the one piece of process-wide state
// of the console; it lives only here.
struct SavedConsole {
  win32::ConsoleModes modes;
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  volatile LONG raw = 0;
  bool handlersInstalled = false;
};

SavedConsole& saved() {
  static SavedConsole console;
  return console;
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

void restoreAtExit() { restoreTerminal(); }

// Runs on a thread of its own while the program goes on: writes out the
// held screen output, gives the console back and ends the program with the
// status of the signal the event stands for. While the program is writing
// that output itself, it ends the program as soon as the write returns; the
// handler gives it a moment, then ends it anyway.
BOOL WINAPI endOnControl(DWORD event) {
  const int status = win32::statusOfControlEvent(event);
  if (!writeHeldOutputAtSignal(status)) Sleep(200);
  endAfterSignal(status);
}

}  // namespace

void endAfterSignal(int status) {
  SavedConsole& console = saved();
  if (InterlockedExchange(&console.raw, 0) != 0) {
    // End the line that was being typed, so that the prompt starts on a
    // line of its own.
    DWORD written = 0;
    WriteFile(console.output, "\r\n", 2, &written, nullptr);
    win32::restoreModes(win32::systemConsole(), console.input, console.output, console.modes);
  }
  _exit(status);
}

bool isTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(handleOf(fd), &mode) != 0;
}

void useBinaryStandardStreams() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}

bool enterRawMode(int fd) {
  SavedConsole& console = saved();
  if (console.raw) return true;
  const HANDLE input = handleOf(fd);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  installEndHandlers();
  if (!win32::enterRawModes(win32::systemConsole(), input, output, console.modes)) return false;
  console.input = input;
  console.output = output;
  InterlockedExchange(&console.raw, 1);
  return true;
}

void restoreTerminal() {
  SavedConsole& console = saved();
  if (InterlockedExchange(&console.raw, 0) == 0) return;
  win32::restoreModes(win32::systemConsole(), console.input, console.output, console.modes);
}

void installEndHandlers() {
  SavedConsole& console = saved();
  if (console.handlersInstalled) return;
  console.handlersInstalled = true;
  std::atexit(restoreAtExit);
  SetConsoleCtrlHandler(endOnControl, TRUE);
}

}  // namespace console
