#include "common/console/terminal_console.hpp"

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_keyboard.hpp"
#include "common/console/terminal_mode.hpp"

namespace console {

namespace {

constexpr char backspace = 8;
constexpr char deleteKey = 127;

// Line feeds in shown text become CR LF, since raw mode translates nothing.
std::string withTerminalLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

TerminalConsole::TerminalConsole(int input, int output) : input_(input), output_(output) {
  enterRawMode(input_);
}

TerminalConsole::~TerminalConsole() { restoreTerminal(); }

void TerminalConsole::clearScreen() { writeAll(output_, "\x1b[2J\x1b[H"); }

void TerminalConsole::showLine(std::string_view text) {
  writeAll(output_, withTerminalLineEnds(text) + "\r\n");
}

void TerminalConsole::showText(std::string_view text) { writeAll(output_, withTerminalLineEnds(text)); }

void TerminalConsole::placeCursor(int row, int column) {
  writeAll(output_, "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

void TerminalConsole::soundBell() { writeAll(output_, "\a"); }

Key TerminalConsole::waitForKey() {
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
        writeAll(output_, "\b \b");
      }
    } else if (static_cast<unsigned char>(byte) >= 32 || byte == '\t') {
      answer += byte;
      writeAll(output_, std::string_view(&byte, 1));
    }
  }
  if (moveToNextLine) writeAll(output_, "\r\n");
  return answer;
}

bool TerminalConsole::pauseUnlessKey(double seconds) {
  return terminalKeyWaiting(input_, seconds > 0 ? seconds * 1000.0 : 0.0);
}

}  // namespace console
