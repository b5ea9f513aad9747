// The console when standard input is a terminal: raw keys, a small line
// editor, and the ANSI/VT100 screen sequences.
//
// Sequences written: "ESC [ 2 J ESC [ H" clears the screen and homes the
// cursor, "ESC [ row ; column H" places the cursor, BEL sounds the bell. The
// terminal does no output translation in raw mode, so every line end written
// is CR LF. Output is held back and written before every wait for a key, at
// every end of the program and, during a long run, with whatever is shown
// once it has waited 50 ms, so that the lines keep appearing.
#pragma once

#include <string>

#include "common/console/console.hpp"
#include "common/console/screen_output.hpp"

namespace console {

class TerminalConsole : public Console {
 public:
  // Takes the terminal on input into raw mode; output goes to output.
  // The clock measures how long shown text has been held (a test gives its own).
  explicit TerminalConsole(int input = 0, int output = 1, HoldClock clock = std::chrono::steady_clock::now);
  // Gives the terminal back as it was found.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void clearScreen() override;
  void showLine(std::string_view text) override;
  void showText(std::string_view text) override;
  void placeCursor(int row, int column) override;
  void soundBell() override;
  // Echoes printable keys; Backspace (8 or 127) takes the last character
  // back; Enter (CR or LF) ends the answer; other keys are ignored.
  std::string askLine(std::string_view prompt, bool moveToNextLine) override;
  Key waitForKey() override;
  bool pauseUnlessKey(double seconds) override;
  // Writes the held output first, so that only keys typed before the screen
  // showed it are dropped.
  void discardTypedAhead() override;
  void flush() override { output_.flush(); }

 private:
  void addWithTerminalLineEnds(std::string_view text);

  int input_;
  ScreenOutput output_;
};

}  // namespace console
