// The console when standard input is not a terminal: a script's bytes in,
// plain text out.
//
// A key wait takes exactly the next byte; a line question takes the bytes up
// to the next line feed (a carriage return directly before it is dropped).
// Shown lines end with a line feed, a cleared screen is one form feed, the
// bell one BEL; placing the cursor writes nothing. Output is held back and
// written before every wait for the script and at every end of the program.
#pragma once

#include <string>

#include "common/console/console.hpp"
#include "common/console/screen_output.hpp"

namespace console {

class ScriptedConsole : public Console {
 public:
  // Reads from input and writes to output; neither is closed at the end.
  explicit ScriptedConsole(int input = 0, int output = 1) : input_(input), output_(output) {}

  void clearScreen() override;
  void showLine(std::string_view text) override;
  void showText(std::string_view text) override;
  void placeCursor(int row, int column) override;
  void soundBell() override;
  // The prompt as it stands, then the answer echoed as read and a line feed
  // (whatever moveToNextLine says: the transcript is a plain list of lines).
  // Input that ends before the line feed ends the program like input that
  // ends before the line.
  std::string askLine(std::string_view prompt, bool moveToNextLine) override;
  Key waitForKey() override;
  // The script's bytes are answers, not key presses: the wait is never ended
  // early, it simply lasts the given time.
  bool pauseUnlessKey(double seconds) override;
  void flush() override { output_.flush(); }

 private:
  char nextByte();

  int input_;
  ScreenOutput output_;
  std::string buffer_;
  std::size_t position_ = 0;
};

}  // namespace console
