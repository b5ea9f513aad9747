// The output file dialogue: name question, file-name check, default
// extension, upper case, and the overwrite question for an existing file.
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/files/file_names.hpp"
#include "common/files/file_system.hpp"
#include "common/text/number_checks.hpp"

namespace console {

namespace {

// One asking of the name question, laid out as the export wants it.
std::string askName(Console& console, const OutputFileLayout& layout) {
  std::string answer;
  if (layout.promptOnOwnLine) {
    console.showLine(layout.prompt);
    console.showLine("");
    answer = console.askLine("", layout.moveToNextLine);
  } else {
    answer = console.askLine(layout.prompt, layout.moveToNextLine);
  }
  for (int i = 0; i < layout.lineEndsAfterAnswer; ++i) console.showLine("");
  return answer;
}

// The name with the default extension where it has no ".", and its part after
// the last folder separator in upper case.
std::string finalName(const std::string& typed, const files::FileNameCheck& check, const std::string& extension) {
  std::string name = typed;
  if (check.dotPosition == 0) name += extension;
  std::size_t directoryLength = files::folderPartLength(name);
  return name.substr(0, directoryLength) + text::upperCase(name.substr(directoryLength));
}

// Asks until "Y" or "N"; true for "Y". The screen is cleared after every key.
bool overwriteWanted(Console& console, const OutputFileLayout& layout, const std::string& name) {
  bool keyTaken = false;
  const char key = waitForOneOf(console, "YN", [&] {
    if (keyTaken) console.clearScreen();
    keyTaken = true;
    console.soundBell();
    console.clearScreen();
    console.showLine(name + " already exists.");
    console.showLine("Do you wish to overwrite it? (Y/N)");
    if (layout.emptyLineAfterOverwriteQuestion) console.showLine("");
  });
  console.clearScreen();
  return key == 'Y';
}

// The judgement of a typed name: the name to write, or the refusal. A bad
// name is shown at once where the screen is not cleared before each asking.
std::optional<std::string> judgeName(Console& console, const OutputFileLayout& layout, const std::string& typed,
                                     std::string& name) {
  name.clear();
  if (typed.empty()) return std::nullopt;
  const files::FileNameCheck check = files::checkFileName(typed);
  if (!check.ok) {
    if (layout.clearBeforeEachPrompt) return std::string(files::badFileName);
    console.clearScreen();
    std::string message = files::badFileName;
    showMessageLine(console, message);
    return std::string();
  }
  name = finalName(typed, check, layout.extension);
  if (!files::fileExistsExactly(name)) return std::nullopt;
  // After "Y" the old file stays until the new one is complete and takes its name.
  if (!overwriteWanted(console, layout, name)) return std::string();
  return std::nullopt;
}

}  // namespace

std::string askOutputFile(Console& console, const OutputFileLayout& layout) {
  std::string name;
  askUntilAccepted(
      console, [&] { return askName(console, layout); },
      [&](const std::string& typed) { return judgeName(console, layout, typed, name); },
      QuestionLayout{layout.clearBeforeEachPrompt, true, false});
  return name;
}

}  // namespace console
