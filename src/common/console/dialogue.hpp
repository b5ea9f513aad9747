// The dialogue conventions shared by both programs: number checks, blank
// removal, the file-name check, the file-exists test and the output file
// dialogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/console/console.hpp"

namespace console {

// Numeric value of a text: blanks at its start skipped, then the longest
// leading decimal number (sign, digits, at most one "."); 0 when there is none.
// "12abc" gives 12, "abc" gives 0.
double numericValue(std::string_view text);

// The text without its blank characters (code 32); tabs stay.
std::string removeBlanks(std::string_view text);

// Upper case of a text (ASCII letters only).
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// The letter of a menu key in the case the menu compares in; a key that sends
// two codes (function and cursor keys) gives 0, which matches no menu letter.
enum class LetterCase { lower, upper };
char menuLetter(const Key& key, LetterCase letterCase);

// Plain number check for typed stations: digits, at most one ".", a "-" only
// first. The empty text passes.
bool isPlainNumber(std::string_view text);

// File-name check, applied to the part after the last folder separator ("/",
// on Windows "\" as well): base name at most 12 characters, at most 8 before a
// single ".", at most 3 after it, no "." first.
struct FileNameCheck {
  bool ok = false;
  int dotPosition = 0;  // position of the "." in the whole name, from 1; 0 when none
};
FileNameCheck checkFileName(std::string_view name);
inline constexpr const char* badFileName = "Bad file name";

// The name under which an input file can be opened: the name itself when it
// can be opened for reading, else a file in the same directory whose name
// differs only in letter case; nothing when neither exists.
std::optional<std::string> resolveInputFile(const std::string& name);

// File-exists test: the file (or its case-insensitive stand-in) can be opened
// for reading. Leaves no file open.
bool fileExists(const std::string& name);

// The same test under the exact name only, for output files: they are created
// and tested under the name as typed, never under a case variant.
bool fileExistsExactly(const std::string& name);

// The message-line convention: when the message is not empty, sound the bell
// (if asked), show it and one empty line, and empty it.
void showMessageLine(Console& console, std::string& message, bool bell = true);

// "Press any key to continue." or "Touch any key to continue.", then a key
// wait whose key is discarded.
void pressAnyKey(Console& console);
void touchAnyKey(Console& console);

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
// The name part after the last folder separator is in upper case (with the default
// extension appended first); the directory part stays as typed, since the
// directories of this machine's file system distinguish case. An existing
// file of that exact name has been deleted after "Y".
std::string askOutputFile(Console& console, const OutputFileLayout& layout);

}  // namespace console
