// The ways a program ends before its dialogue is over.
//
// The code that finds a fatal condition throws a Stop that says what the screen
// shows and which exit status the program returns; main catches it, shows the
// screen, gives the terminal back, closes the files and returns the status.
#pragma once

#include <string>
#include <vector>

namespace files { struct FileError; }

namespace console {

// Exit statuses (see the operating notes in the README).
inline constexpr int exitNormal = 0;
inline constexpr int exitError = 1;
inline constexpr int exitInputEnded = 2;
inline constexpr int exitInterrupted = 130;

struct Stop {
  int status = exitError;
  bool clearScreen = false;  // clear the screen before the lines
  bool bell = false;         // sound the bell before the lines
  std::vector<std::string> lines;
};

// A program end that shows nothing more (an empty answer at a first question).
inline Stop quietStop(int status) { return Stop{status, false, false, {}}; }

// The one-line stop for a file or device that failed: the file's name and the
// system's reason, exit status 1.
Stop fileFailure(const std::string& action, const std::string& name, int error);

// A failed read or write on a file as its one-line stop, exit status 1:
// "Cannot write NAME: reason". runDialogue (run_dialogue.hpp) shows every
// FileError so.
Stop fileStop(const files::FileError& failure);

// Standard input ended in scripted mode.
inline Stop inputEnded() { return Stop{exitInputEnded, false, false, {"Input ended."}}; }

}  // namespace console
