#include "common/console/terminal_console.hpp"

#include <charconv>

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
// Held output older than this goes out with the next output.
constexpr std::chrono::milliseconds holdTime(50);

}  // namespace

TerminalConsole::TerminalConsole(int input, int output) : input_(input), output_(output, holdTime) {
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

char TerminalConsole::nextByte() {
  output_.flush();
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
        output_.add("\b \b");
      }
    } else if (byte == escape) {
      keyAfterEscape();  // cursor and function keys do nothing while a line is typed
    } else if (static_cast<unsigned char>(byte) >= 32 || byte == '\t') {
      answer += byte;
      output_.add(byte);
    }
  }
  if (moveToNextLine) output_.add("\r\n");
  return answer;
}

bool TerminalConsole::pauseUnlessKey(double seconds) {
  output_.flush();
  return inputWaiting(input_, seconds > 0 ? seconds * 1000.0 : 0.0);
}

}  // namespace console
