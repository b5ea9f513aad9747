// The Windows terminal console against a stand-in for the console calls
// (Wine runs programs without a console): key records to keys, waits that
// skip records that are no key, and the modes set and given back.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/console/console_calls_win32.hpp"

namespace {

using console::win32::ConsoleModes;

// Builds one key event with every other field zero. A character of 0 stands for keys that type
// nothing, such as the cursor keys, and `down` is false only where a test needs a key release.
INPUT_RECORD keyRecord(WORD virtualKey, char character, bool down = true) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.AsciiChar = character;
  return record;
}

// A record that is no key event, for checking that the key functions pass over it instead of
// reading its union as a key.
INPUT_RECORD focusRecord() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  return record;
}

// A console with queued input records and a mode for each handle.
class FakeConsole : public console::win32::ConsoleCalls {
 public:
  // The front is the next record: readRecord takes it off, peekRecord leaves it there.
  std::deque<INPUT_RECORD> records;
  // Line input, echo and mouse input start switched on, so the raw mode test can see each of them
  // go off.
  DWORD inputMode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_MOUSE_INPUT;
  // Starts without ENABLE_VIRTUAL_TERMINAL_PROCESSING, so finding it set later proves that
  // enterRawModes added it.
  DWORD outputMode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
  bool isConsole = true;
  int waits = 0;

  bool getMode(HANDLE console, DWORD& mode) override {
    if (!isConsole) return false;
    mode = console == input() ? inputMode : outputMode;
    return true;
  }
  // The conditional yields the field itself, so the assignment lands in the mode of that handle.
  // It works even when isConsole is false, so a mode set by mistake would show up in
  // NoConsoleIsLeftAlone.
  bool setMode(HANDLE console, DWORD mode) override {
    (console == input() ? inputMode : outputMode) = mode;
    return true;
  }
  // An empty queue gives false at once, where the real console read would block; this is how a
  // test reaches the end of the input.
  bool readRecord(HANDLE, INPUT_RECORD& record) override {
    if (records.empty()) return false;
    record = records.front();
    records.pop_front();
    return true;
  }
  bool peekRecord(HANDLE, INPUT_RECORD& record) override {
    if (records.empty()) return false;
    record = records.front();
    return true;
  }
  // Ignores the timeout and answers at once; the count shows that keyWaiting really asked for a
  // wait.
  bool awaitRecord(HANDLE, DWORD) override {
    ++waits;
    return !records.empty();
  }
  void discardRecords(HANDLE) override { records.clear(); }
  // Made-up handle values, which this class only compares and never passes to Windows.
  static HANDLE input() { return reinterpret_cast<HANDLE>(1); }
  static HANDLE output() { return reinterpret_cast<HANDLE>(2); }
};

// Two-code keys start with a zero byte, so their strings need the explicit length 2; without it
// "\0H" would be an empty string. VK_UP, for example, becomes 0 and then 'H', which is 72.
TEST(WindowsKeys, CharactersAndTheScanCodesOfCursorAndFunctionKeys) {
  struct Case { WORD key; char character; std::string expected; };
  const std::vector<Case> cases = {
      {'A', 'a', "a"},          {VK_RETURN, '\r', "\r"},   {VK_BACK, 8, "\b"},
      {VK_ESCAPE, 27, "\x1b"},  {VK_UP, 0, {"\0H", 2}},   {VK_DOWN, 0, {"\0P", 2}},
      {VK_LEFT, 0, {"\0K", 2}}, {VK_RIGHT, 0, {"\0M", 2}}, {VK_HOME, 0, {"\0G", 2}},
      {VK_END, 0, {"\0O", 2}},  {VK_PRIOR, 0, {"\0I", 2}}, {VK_NEXT, 0, {"\0Q", 2}},
      {VK_INSERT, 0, {"\0R", 2}}, {VK_DELETE, 0, {"\0S", 2}}, {VK_F1, 0, {"\0;", 2}},
      {VK_F10, 0, {"\0D", 2}},  {VK_F11, 0, {"\0\x85", 2}}, {VK_F12, 0, {"\0\x86", 2}},
      {VK_PAUSE, 0, {"\0\xff", 2}},
  };
  for (const Case& c : cases) {
    auto key = console::win32::keyOfRecord(keyRecord(c.key, c.character));
    ASSERT_TRUE(key.has_value()) << c.key;
    EXPECT_EQ(*key, c.expected) << c.key;
  }
  for (WORD onlyModifies : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL, VK_NUMLOCK}) {
    EXPECT_FALSE(console::win32::keyOfRecord(keyRecord(onlyModifies, 0))) << onlyModifies;
  }
  // The release carries the same character as the press and differs only in bKeyDown. If it
  // counted, each keystroke would be read twice.
  EXPECT_FALSE(console::win32::keyOfRecord(keyRecord('A', 'a', false)));
  EXPECT_FALSE(console::win32::keyOfRecord(focusRecord()));
}

TEST(WindowsKeys, ReadingSkipsRecordsThatAreNoKeyAndEndsWithTheInput) {
  FakeConsole fake;
  // The first read passes the focus and Shift records and returns "Y". The second finds only the
  // release, drops it and meets the empty queue, so it has no value.
  fake.records = {focusRecord(), keyRecord(VK_SHIFT, 0), keyRecord('Y', 'Y'), keyRecord('Y', 'Y', false)};
  EXPECT_EQ(console::win32::readKey(fake, FakeConsole::input()), "Y");
  EXPECT_FALSE(console::win32::readKey(fake, FakeConsole::input()).has_value());
}

TEST(WindowsKeys, AWaitEndsAtAKeyAndLeavesItButNotAtOtherRecords) {
  FakeConsole fake;
  fake.records = {focusRecord(), keyRecord('E', 'E', false), keyRecord('E', 'e')};
  EXPECT_TRUE(console::win32::keyWaiting(fake, FakeConsole::input(), 1000));
  // The focus record and the release are taken off while waiting, but the press is only looked at,
  // so one record is left for readKey.
  ASSERT_EQ(fake.records.size(), 1u);
  EXPECT_EQ(console::win32::readKey(fake, FakeConsole::input()), "e");
  fake.records = {focusRecord()};
  EXPECT_FALSE(console::win32::keyWaiting(fake, FakeConsole::input(), 20));
  EXPECT_TRUE(fake.records.empty());
  EXPECT_GE(fake.waits, 1);
}

TEST(WindowsConsoleModes, RawWhileRunningAndGivenBackAsFound) {
  FakeConsole fake;
  const DWORD inputFound = fake.inputMode, outputFound = fake.outputMode;
  ConsoleModes saved;
  ASSERT_TRUE(console::win32::enterRawModes(fake, FakeConsole::input(), FakeConsole::output(), saved));
  EXPECT_EQ(fake.inputMode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT), 0u);
  EXPECT_NE(fake.inputMode & ENABLE_PROCESSED_INPUT, 0u);  // Ctrl-C stays a signal
  EXPECT_NE(fake.outputMode & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
  // Wrapping was on before, so the new output mode has to be built from the one found, not set
  // from scratch.
  EXPECT_NE(fake.outputMode & ENABLE_WRAP_AT_EOL_OUTPUT, 0u);
  console::win32::restoreModes(fake, FakeConsole::input(), FakeConsole::output(), saved);
  EXPECT_EQ(fake.inputMode, inputFound);
  EXPECT_EQ(fake.outputMode, outputFound);
}

TEST(WindowsConsoleModes, NoConsoleIsLeftAlone) {
  FakeConsole fake;
  fake.isConsole = false;
  const DWORD inputFound = fake.inputMode;
  ConsoleModes saved;
  EXPECT_FALSE(console::win32::enterRawModes(fake, FakeConsole::input(), FakeConsole::output(), saved));
  EXPECT_EQ(fake.inputMode, inputFound);
}

// The statuses are 128 plus a signal number: 130 for SIGINT (2) and 129 for SIGHUP (1), as the
// POSIX console test expects too.
TEST(WindowsConsoleModes, ControlEventsEndWithTheStatusOfTheirSignal) {
  EXPECT_EQ(console::win32::statusOfControlEvent(CTRL_C_EVENT), 130);
  EXPECT_EQ(console::win32::statusOfControlEvent(CTRL_BREAK_EVENT), 130);
  EXPECT_EQ(console::win32::statusOfControlEvent(CTRL_CLOSE_EVENT), 129);
  EXPECT_EQ(console::win32::statusOfControlEvent(CTRL_LOGOFF_EVENT), 129);
}

}  // namespace
