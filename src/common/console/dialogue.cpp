// The small dialogue helpers shared by both programs.
#include "common/console/dialogue.hpp"

#include "common/console/number_checks.hpp"

namespace console {

char menuLetter(const Key& key, LetterCase letterCase) {
  if (key.size() != 1) return 0;
  return letterCase == LetterCase::upper ? upperOf(key[0]) : lowerOf(key[0]);
}

void showMessageLine(Console& console, std::string& message, bool bell) {
  if (message.empty()) return;
  if (bell) console.soundBell();
  console.showLine(message);
  console.showLine("");
  message.clear();
}

void pressAnyKey(Console& console) {
  console.showLine("Press any key to continue.");
  console.waitForKey();
}

void touchAnyKey(Console& console) {
  console.showLine("Touch any key to continue.");
  console.waitForKey();
}

void showWarning(Console& console, std::initializer_list<std::string_view> lines) {
  console.clearScreen();
  console.soundBell();
  console.showLine("");
  console.showLine("WARNING!");
  for (std::string_view line : lines) console.showLine(line);
  touchAnyKey(console);
}

}  // namespace console
