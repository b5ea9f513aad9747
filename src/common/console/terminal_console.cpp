#include "common/console/terminal_console.hpp"

#include <charconv>
#include <utility>

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_keyboard.hpp"
#include "common/console/terminal_mode.hpp"

namespace console {

namespace {

constexpr char backspace = 8;
constexpr char deleteKey = 127;
// Held output older than this goes out with what is shown next.
constexpr std::chrono::milliseconds holdTime(50);

}  // namespace

TerminalConsole::TerminalConsole(int input, int output, HoldClock clock)
    : input_(input), output_(output, holdTime, std::move(clock)) {
  enterRawMode(input_);
}

TerminalConsole::~TerminalConsole() {
  try {
    output_.flush();
  } catch (const Stop&) {
    // The end of the program was reached without that output; nothing is
    // left to tell it on.
  }
  restoreTerminal();
}

// Line feeds in shown text become CR LF, since raw mode translates nothing.
void TerminalConsole::addWithTerminalLineEnds(std::string_view text) {
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    output_.add(text.substr(0, end));
    output_.add("\r\n");
    text.remove_prefix(end + 1);
  }
  output_.add(text);
}

void TerminalConsole::clearScreen() {
  output_.add("\x1b[2J\x1b[H");
  output_.flushWhenOld();
}

void TerminalConsole::showLine(std::string_view text) {
  addWithTerminalLineEnds(text);
  output_.add("\r\n");
  output_.flushWhenOld();
}

void TerminalConsole::showText(std::string_view text) {
  addWithTerminalLineEnds(text);
  output_.flushWhenOld();
}

void TerminalConsole::placeCursor(int row, int column) {
  char sequence[32] = "\x1b[";
  char* end = std::to_chars(sequence + 2, sequence + 15, row).ptr;
  *end++ = ';';
  end = std::to_chars(end, end + 12, column).ptr;
  *end++ = 'H';
  output_.add(std::string_view(sequence, static_cast<std::size_t>(end - sequence)));
  output_.flushWhenOld();
}

void TerminalConsole::soundBell() {
  output_.add('\a');
  output_.flushWhenOld();
}

Key TerminalConsole::waitForKey() {
  output_.flush();
  std::optional<Key> key = readTerminalKey(input_);
  if (!key) throw inputEnded();
  return *key;
}

std::string TerminalConsole::askLine(std::string_view prompt, bool moveToNextLine) {
  showText(prompt);
  std::string answer;
  for (;;) {
    const Key key = waitForKey();
    if (key.size() != 1) continue;  // cursor and function keys do nothing while a line is typed
    const char byte = key[0];
    if (byte == '\r' || byte == '\n') break;
    if (byte == backspace || byte == deleteKey) {
      if (!answer.empty()) {
        answer.pop_back();
        output_.add("\b \b");
      }
    } else if (static_cast<unsigned char>(byte) >= 32 || byte == '\t') {
      answer += byte;
      output_.add(byte);
    }
  }
  if (moveToNextLine) output_.add("\r\n");
  return answer;
}

void TerminalConsole::discardTypedAhead() {
  output_.flush();
  discardTerminalKeys(input_);
}

bool TerminalConsole::pauseUnlessKey(double seconds) {
  output_.flush();
  return terminalKeyWaiting(input_, seconds > 0 ? seconds * 1000.0 : 0.0);
}

}  // namespace console
