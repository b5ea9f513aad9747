// The output file dialogue: name question, file-name check, default
// extension, upper case, and the overwrite question for an existing file.
#include <cerrno>
#include <unistd.h>

#include "common/console/dialogue.hpp"
#include "common/console/file_names.hpp"
#include "common/console/number_checks.hpp"
#include "common/console/stop.hpp"

namespace console {

namespace {

// One asking of the name question, laid out as the export wants it.
std::string askName(Console& console, const OutputFileLayout& layout, std::string& message) {
  if (layout.clearBeforeEachPrompt) console.clearScreen();
  showMessageLine(console, message);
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
// the last "/" in upper case.
std::string finalName(const std::string& typed, const FileNameCheck& check, const std::string& extension) {
  std::string name = typed;
  if (check.dotPosition == 0) name += extension;
  std::size_t slash = name.rfind('/');
  std::size_t directoryLength = slash == std::string::npos ? 0 : slash + 1;
  return name.substr(0, directoryLength) + upperCase(name.substr(directoryLength));
}

// Asks until "Y" or "N"; true for "Y".
bool overwriteWanted(Console& console, const OutputFileLayout& layout, const std::string& name) {
  for (;;) {
    console.soundBell();
    console.clearScreen();
    console.showLine(name + " already exists.");
    console.showLine("Do you wish to overwrite it? (Y/N)");
    if (layout.emptyLineAfterOverwriteQuestion) console.showLine("");
    Key key = upperCase(console.waitForKey());
    console.clearScreen();
    if (key == "Y") return true;
    if (key == "N") return false;
  }
}

}  // namespace

std::string askOutputFile(Console& console, const OutputFileLayout& layout) {
  std::string message;
  for (;;) {
    std::string typed = askName(console, layout, message);
    if (typed.empty()) return {};
    FileNameCheck check = checkFileName(typed);
    if (!check.ok) {
      // With a layout that clears before every asking, the next asking shows
      // the message after its own clear; otherwise it is shown here.
      message = badFileName;
      if (!layout.clearBeforeEachPrompt) {
        console.clearScreen();
        showMessageLine(console, message);
      }
      continue;
    }
    std::string name = finalName(typed, check, layout.extension);
    if (!fileExistsExactly(name)) return name;
    if (!overwriteWanted(console, layout, name)) continue;
    if (::unlink(name.c_str()) != 0) throw fileFailure("Cannot delete", name, errno);
    return name;
  }
}

}  // namespace console
