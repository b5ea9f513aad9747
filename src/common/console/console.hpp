// The console: the one screen and keyboard that both programs talk through.
//
// Three implementations stand behind this interface: the terminal console
// (raw keys, ANSI screen control), the scripted console (standard input is not
// a terminal: bytes in, plain text out) and the test double used by unit tests.
// Geometry and text forms never touch it.
#pragma once

#include <string>
#include <string_view>

namespace console {

// A key as a key wait returns it: one character, or for a key that sends two
// codes (function keys, cursor keys) a zero character followed by the key's
// scan code. A two-code key matches no menu letter.
using Key = std::string;

class Console {
 public:
  virtual ~Console() = default;

  // Empty screen, cursor at the top-left.
  virtual void clearScreen() = 0;
  // The text and a line end; the screen scrolls when full.
  virtual void showLine(std::string_view text) = 0;
  // The text at the cursor, which then stays right after it.
  virtual void showText(std::string_view text) = 0;
  // Places the cursor at row and column, both counted from 1.
  virtual void placeCursor(int row, int column) = 0;
  virtual void soundBell() = 0;

  // Shows the prompt (may be empty) directly before the input and reads a
  // typed line with echo until Enter. With moveToNextLine false the cursor
  // stays at the end of the answer. Returns the text exactly as typed.
  // Ends the program (console::Stop, status 2) when input has ended.
  virtual std::string askLine(std::string_view prompt = {}, bool moveToNextLine = true) = 0;

  // Waits for one key, without echo and without Enter.
  // Ends the program (console::Stop, status 2) when input has ended.
  virtual Key waitForKey() = 0;

  // Waits up to the given seconds; a key press ends the wait early and is left
  // for later input. Returns true when the wait was ended by a key.
  virtual bool pauseUnlessKey(double seconds) = 0;

  // Drops the keys typed but not read yet, once the screen shows what they
  // were not typed for (a "Press any key to continue." after a message): on a
  // terminal the next key wait then takes a key pressed from now on. A script
  // keeps every byte, so the scripted console drops nothing.
  virtual void discardTypedAhead() {}

  // Writes out what the console still holds back of the screen (the real
  // consoles do so themselves before every wait for input). Ends the program
  // (console::Stop, status 1) when the screen cannot be written.
  virtual void flush() {}
};

}  // namespace console
