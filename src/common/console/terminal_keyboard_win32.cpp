// Keys from the Windows console's input records.
#include "common/console/terminal_keyboard.hpp"

#include <io.h>

#include "common/console/console_calls_win32.hpp"

namespace console {

namespace {
// The descriptor keeps ownership of the handle, so callers must not close it.
HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }
}  // namespace

std::optional<Key> readTerminalKey(int input) { return win32::readKey(win32::systemConsole(), handleOf(input)); }

void discardTerminalKeys(int input) { win32::systemConsole().discardRecords(handleOf(input)); }

// A negative wait counts as 0, which only tests for a key, so a caller may pass the remainder of a
// deadline that has already gone by.
bool terminalKeyWaiting(int input, double milliseconds) {
  return win32::keyWaiting(win32::systemConsole(), handleOf(input), milliseconds > 0 ? milliseconds : 0);
}

}  // namespace console
