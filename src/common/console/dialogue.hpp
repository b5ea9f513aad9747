// The dialogue conventions shared by both programs: menu letters, message
// lines, key waits, the warning screen and the output file dialogue.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/console/console.hpp"

namespace console {

// The key wait of the menus and the one-key questions: shows the screen,
// waits for a key, and does both again until the key is one of the letters
// (given in upper case, typed in either case; a key that sends two codes,
// such as a function or cursor key, is none). Returns the letter in upper case.
char waitForOneOf(Console& console, std::string_view letters, const std::function<void()>& showScreen);

// How a question is laid out each time it is asked.
struct QuestionLayout {
  bool clearEachTime = true;     // the screen is cleared before every asking
  bool bell = true;              // a refusal message comes with the bell
  bool bellBeforeClear = false;  // the bell sounds before the screen is cleared
};

// The question loop: before every asking the screen is cleared (as the
// layout says) and the message of the last refusal shown with one empty line
// after it; ask shows the question and reads the answer; judge accepts it
// (nothing) or refuses it with the message for the next asking (an empty
// text asks again without one). Returns the accepted answer.
std::string askUntilAccepted(Console& console, const std::function<std::string()>& ask,
                             const std::function<std::optional<std::string>(const std::string&)>& judge,
                             const QuestionLayout& layout = {});

// A judgement from a message: nothing (accepted) when it is empty.
std::optional<std::string> refusalOf(std::string message);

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
  std::string prompt = "";          // e.g. "Enter Roadline file name > "
  std::string extension = "";       // appended when the name has no "." ("" for none)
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
// file of that exact name is given only after "Y", and is left as it is: the
// export's files::TextFileWriter replaces it when the new file is complete.
std::string askOutputFile(Console& console, const OutputFileLayout& layout);

}  // namespace console
