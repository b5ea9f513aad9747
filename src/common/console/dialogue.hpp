// The dialogue conventions shared by both programs: menu letters, message
// lines, key waits, the warning screen and the output file dialogue.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/console/console.hpp"

namespace console {

// The letter of a menu key in the case the menu compares in; a key that sends
// two codes (function and cursor keys) gives 0, which matches no menu letter.
enum class LetterCase { lower, upper };
char menuLetter(const Key& key, LetterCase letterCase);

// The message-line convention: when the message is not empty, sound the bell
// (if asked), show it and one empty line, and empty it.
void showMessageLine(Console& console, std::string& message, bool bell = true);

// "Press any key to continue." or "Touch any key to continue.", then a key
// wait whose key is discarded.
void pressAnyKey(Console& console);
void touchAnyKey(Console& console);

// The warning screen: cleared, the bell, an empty line, "WARNING!", the lines,
// then "Touch any key to continue." and its key wait.
void showWarning(Console& console, std::initializer_list<std::string_view> lines);

// The output file dialogue. Each export lays its name question out slightly
// differently; the layout says how:
//   point list:   {"Enter point list file name >", ".pl5", false, true, false, 2, false}
//                 (the caller clears the screen once before the dialogue)
//   road design:  {"Enter road design file name > ", ".rd5", true, false, true, 2, true}
//   Roadline:     {"Enter Roadline file name > ", "", false, false, true, 2, false}
//                 (the caller clears the screen once before the dialogue)
struct OutputFileLayout {
  std::string prompt;               // e.g. "Enter Roadline file name > "
  std::string extension;            // appended when the name has no "." ("" for none)
  bool clearBeforeEachPrompt = false;  // clear the screen before every asking
  bool promptOnOwnLine = false;     // prompt line, an empty line, then the answer below
  bool moveToNextLine = true;       // cursor moves to the next line after Enter
  int lineEndsAfterAnswer = 2;      // line ends shown after the answer
  bool emptyLineAfterOverwriteQuestion = false;
};
// Returns the accepted name, or the empty text when the user gave no name.
// The name part after the last "/" is in upper case (with the default
// extension appended first); the directory part stays as typed, since the
// directories of this machine's file system distinguish case. An existing
// file of that exact name has been deleted after "Y".
std::string askOutputFile(Console& console, const OutputFileLayout& layout);

}  // namespace console
