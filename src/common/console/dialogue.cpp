// The small dialogue helpers shared by both programs.
#include "common/console/dialogue.hpp"

#include "common/text/number_checks.hpp"

namespace console {

// showScreen runs again after each key that is refused, so it must be able to draw the screen
// repeatedly.
char waitForOneOf(Console& console, std::string_view letters, const std::function<void()>& showScreen) {
  for (;;) {
    showScreen();
    const Key key = console.waitForKey();
    // A two-code key is longer than one character and is dropped before its leading zero could be
    // looked up.
    if (key.size() != 1) continue;
    const char letter = text::upperOf(key[0]);
    if (letters.find(letter) != std::string_view::npos) return letter;
  }
}

std::optional<std::string> refusalOf(std::string message) {
  if (message.empty()) return std::nullopt;
  return message;
}

std::string askUntilAccepted(Console& console, const std::function<std::string()>& ask,
                             const std::function<std::optional<std::string>(const std::string&)>& judge,
                             const QuestionLayout& layout) {
  std::string message;
  for (;;) {
    // The message still holds the last refusal here, as showMessageLine empties it only below. The
    // layout picks one of the two places for the bell, so it never sounds twice.
    if (layout.bellBeforeClear && layout.bell && !message.empty()) console.soundBell();
    if (layout.clearEachTime) console.clearScreen();
    showMessageLine(console, message, layout.bell && !layout.bellBeforeClear);
    const std::string answer = ask();
    const auto refusal = judge(answer);
    if (!refusal) return answer;
    // An empty refusal leaves the message empty, so the next asking has neither bell nor message
    // line.
    message = *refusal;
  }
}

// Empties the caller's own string, so that a message is shown once.
void showMessageLine(Console& console, std::string& message, bool bell) {
  if (message.empty()) return;
  if (bell) console.soundBell();
  console.showLine(message);
  console.showLine("");
  message.clear();
}

// The key that continues is one pressed once the message is there to read: an
// answer typed ahead for the next question is no such key.
void pressAnyKey(Console& console) {
  console.showLine("Press any key to continue.");
  console.discardTypedAhead();
  console.waitForKey();
}

void touchAnyKey(Console& console) {
  console.showLine("Touch any key to continue.");
  console.discardTypedAhead();
  console.waitForKey();
}

// The key wait at the end keeps the warning on the screen until it is answered, before the caller
// can clear it.
void showWarning(Console& console, std::initializer_list<std::string_view> lines) {
  console.clearScreen();
  console.soundBell();
  console.showLine("");
  console.showLine("WARNING!");
  for (std::string_view line : lines) console.showLine(line);
  touchAnyKey(console);
}

}  // namespace console
