#include "common/console/terminal_console.hpp"

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_keys.hpp"
#include "common/console/terminal_mode.hpp"

namespace console {

namespace {

constexpr char escape = 27;
constexpr char backspace = 8;
constexpr char deleteKey = 127;
// The bytes of one escape sequence arrive together; a lone Escape key is one
// after which nothing follows within this time.
constexpr double sequenceGapMilliseconds = 50.0;
constexpr std::size_t longestSequence = 16;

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

char TerminalConsole::nextByte() {
  char byte = 0;
  if (!readByte(input_, byte)) throw inputEnded();
  return byte;
}

Key TerminalConsole::keyAfterEscape() {
  std::string sequence;
  while (sequence.size() < longestSequence && !sequenceComplete(sequence)) {
    if (!inputWaiting(input_, sequenceGapMilliseconds)) break;
    sequence += nextByte();
  }
  if (sequence.empty()) return Key(1, escape);
  return twoCodeKey(scanCodeOfSequence(sequence));
}

Key TerminalConsole::waitForKey() {
  const char byte = nextByte();
  if (byte == escape) return keyAfterEscape();
  return Key(1, byte);
}

std::string TerminalConsole::askLine(std::string_view prompt, bool moveToNextLine) {
  showText(prompt);
  std::string answer;
  for (;;) {
    const char byte = nextByte();
    if (byte == '\r' || byte == '\n') break;
    if (byte == backspace || byte == deleteKey) {
      if (!answer.empty()) {
        answer.pop_back();
        writeAll(output_, "\b \b");
      }
    } else if (byte == escape) {
      keyAfterEscape();  // cursor and function keys do nothing while a line is typed
    } else if (static_cast<unsigned char>(byte) >= 32 || byte == '\t') {
      answer += byte;
      writeAll(output_, std::string_view(&byte, 1));
    }
  }
  if (moveToNextLine) writeAll(output_, "\r\n");
  return answer;
}

bool TerminalConsole::pauseUnlessKey(double seconds) {
  return inputWaiting(input_, seconds > 0 ? seconds * 1000.0 : 0.0);
}

}  // namespace console
