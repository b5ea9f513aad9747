// The few Win32 console calls that the Windows terminal console makes, behind
// an interface so that tests can stand in for a console (Wine runs programs
// without one), and the console logic written against it.
#pragma once

#include <windows.h>

#include <optional>

#include "common/console/console.hpp"

namespace console::win32 {

class ConsoleCalls {
 public:
  virtual ~ConsoleCalls() = default;
  virtual bool getMode(HANDLE console, DWORD& mode) = 0;
  virtual bool setMode(HANDLE console, DWORD mode) = 0;
  // Takes the next input record, waiting for one; false when there is none
  // to come (the console is gone).
  virtual bool readRecord(HANDLE input, INPUT_RECORD& record) = 0;
  // The next input record without taking it; false when none is waiting.
  virtual bool peekRecord(HANDLE input, INPUT_RECORD& record) = 0;
  // Waits up to the milliseconds for input records; true when some wait.
  virtual bool awaitRecord(HANDLE input, DWORD milliseconds) = 0;
  // Drops every input record waiting.
  virtual void discardRecords(HANDLE input) = 0;
};

// The calls as the system makes them.
ConsoleCalls& systemConsole();

// The key of an input record: nothing for records that are no key press
// (key releases, Shift, Ctrl and the other keys that only modify, mouse and
// window events). Characters come as they are (Enter is CR, Backspace 8,
// Escape 27); cursor and function keys as a zero character and the PC scan
// code, as on Linux.
std::optional<Key> keyOfRecord(const INPUT_RECORD& record);

// The next key press; nothing when input has ended.
std::optional<Key> readKey(ConsoleCalls& calls, HANDLE input);

// Waits up to the milliseconds for a key press, taking the records before it
// that are no key; true when a key press waits (left unread).
bool keyWaiting(ConsoleCalls& calls, HANDLE input, double milliseconds);

// The console's modes as found, and the raw ones the terminal console uses:
// keys one by one without echo or line editing, Ctrl-C still a signal
// (processed input), and the VT sequences for the screen on output.
struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
};
ConsoleModes rawModes(const ConsoleModes& found);

// Saves the modes of the input and output consoles and sets the raw ones;
// false (nothing changed) when input is no console.
bool enterRawModes(ConsoleCalls& calls, HANDLE input, HANDLE output, ConsoleModes& saved);

// Gives both consoles the saved modes back.
void restoreModes(ConsoleCalls& calls, HANDLE input, HANDLE output, const ConsoleModes& saved);

// The exit status for a console control event, as for the signal it stands
// for on Linux: Ctrl-C and Ctrl-Break 130 (SIGINT), the console closing, a
// log-off or a shut-down 129 (SIGHUP).
int statusOfControlEvent(DWORD event);

}  // namespace console::win32
