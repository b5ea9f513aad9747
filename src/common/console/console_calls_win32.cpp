// The Windows console logic: key records to keys, the raw modes.
#include "common/console/console_calls_win32.hpp"

#include <chrono>
#include <cmath>

#include "common/console/terminal_keys.hpp"

namespace console::win32 {

namespace {

// Passes each call on to Win32 and reduces the outcome to a bool; a record counts only when the
// call succeeded and delivered one.
class SystemConsole : public ConsoleCalls {
 public:
  bool getMode(HANDLE console, DWORD& mode) override { return GetConsoleMode(console, &mode) != 0; }
  bool setMode(HANDLE console, DWORD mode) override { return SetConsoleMode(console, mode) != 0; }
  bool readRecord(HANDLE input, INPUT_RECORD& record) override {
    DWORD read = 0;
    return ReadConsoleInputA(input, &record, 1, &read) != 0 && read == 1;
  }
  bool peekRecord(HANDLE input, INPUT_RECORD& record) override {
    DWORD read = 0;
    return PeekConsoleInputA(input, &record, 1, &read) != 0 && read == 1;
  }
  bool awaitRecord(HANDLE input, DWORD milliseconds) override {
    // A timeout and a failed wait both give false.
    return WaitForSingleObject(input, milliseconds) == WAIT_OBJECT_0;
  }
  void discardRecords(HANDLE input) override { FlushConsoleInputBuffer(input); }
};

// The PC scan code of a cursor or function key, by its virtual key.
int scanCodeOfVirtualKey(WORD key) {
  switch (key) {
    case VK_UP: return scanCode::up;
    case VK_DOWN: return scanCode::down;
    case VK_LEFT: return scanCode::left;
    case VK_RIGHT: return scanCode::right;
    case VK_HOME: return scanCode::home;
    case VK_END: return scanCode::end;
    case VK_PRIOR: return scanCode::pageUp;
    case VK_NEXT: return scanCode::pageDown;
    case VK_INSERT: return scanCode::insert;
    case VK_DELETE: return scanCode::del;
    case VK_F11: return scanCode::f11;
    case VK_F12: return scanCode::f12;
    default: break;
  }
  // F1 to F10 are consecutive in both codings, so VK_F3 gives scanCode::f1 + 2; F11 and F12 have
  // their own cases above.
  if (key >= VK_F1 && key <= VK_F10) return scanCode::f1 + (key - VK_F1);
  return scanCode::unknown;
}

// Without this test, pressing Shift alone would go on to twoCodeKey like a function key.
bool onlyModifies(WORD key) {
  switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LSHIFT: case VK_RSHIFT:
    case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU: case VK_LWIN:
    case VK_RWIN: case VK_APPS: case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

}  // namespace

ConsoleCalls& systemConsole() {
  // Built on the first call and kept until the program ends, so the reference stays valid.
  static SystemConsole calls;
  return calls;
}

std::optional<Key> keyOfRecord(const INPUT_RECORD& record) {
  // The event type says which member of the record's union is filled, so it is tested before
  // KeyEvent is read.
  if (record.EventType != KEY_EVENT) return std::nullopt;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  if (!key.bKeyDown) return std::nullopt;
  const char character = key.uChar.AsciiChar;
  if (character != 0) return Key(1, character);
  // Asked only when the record has no character: Shift with a letter has already returned that
  // letter.
  if (onlyModifies(key.wVirtualKeyCode)) return std::nullopt;
  return twoCodeKey(scanCodeOfVirtualKey(key.wVirtualKeyCode));
}

std::optional<Key> readKey(ConsoleCalls& calls, HANDLE input) {
  INPUT_RECORD record{};
  while (calls.readRecord(input, record)) {
    if (auto key = keyOfRecord(record)) return key;
  }
  return std::nullopt;
}

bool keyWaiting(ConsoleCalls& calls, HANDLE input, double milliseconds) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so records that are no key cannot lengthen the wait.
  const auto deadline = Clock::now() + std::chrono::microseconds(std::llround(milliseconds * 1000.0));
  for (;;) {
    INPUT_RECORD record{};
    while (calls.peekRecord(input, record)) {
      // The record was only peeked at, so the next readKey still gets this key.
      if (keyOfRecord(record)) return true;
      calls.readRecord(input, record);  // no key: taken, so that the wait sees what follows
    }
    // Cut to whole milliseconds: 0.4 ms left counts as 0 and ends the wait. As the queue is looked
    // at first, a wait of 0 still finds a key already there.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    calls.awaitRecord(input, static_cast<DWORD>(left));
  }
}

ConsoleModes rawModes(const ConsoleModes& found) {
  ConsoleModes raw = found;
  // The other bits stay as found. With virtual terminal input off, cursor keys arrive as virtual
  // key codes, which scanCodeOfVirtualKey needs, and not as escape sequences.
  raw.input &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                   ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  raw.input |= ENABLE_PROCESSED_INPUT;
  raw.output |= ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  return raw;
}

bool enterRawModes(ConsoleCalls& calls, HANDLE input, HANDLE output, ConsoleModes& saved) {
  ConsoleModes found;
  if (!calls.getMode(input, found.input)) return false;
  calls.getMode(output, found.output);
  // Written only once input has proved to be a console, and before any mode changes; on false the
  // caller's saved is untouched.
  saved = found;
  const ConsoleModes raw = rawModes(found);
  calls.setMode(input, raw.input);
  calls.setMode(output, raw.output);
  return true;
}

// Needs the modes from an enterRawModes that returned true; a default ConsoleModes would set both
// modes to 0.
void restoreModes(ConsoleCalls& calls, HANDLE input, HANDLE output, const ConsoleModes& saved) {
  calls.setMode(input, saved.input);
  calls.setMode(output, saved.output);
}

int statusOfControlEvent(DWORD event) {
  // 128 plus the signal's number: 2 gives 130, 1 gives 129. Any event other than the two named
  // gives 129.
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 130 : 129;
}

}  // namespace console::win32
