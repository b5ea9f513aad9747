#include "geosend/program_flow.hpp"

#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "common/files/file_names.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/plain_text.hpp"
#include "geosend/transfer.hpp"
#include "geosend/transfer_state.hpp"

namespace geosend {

namespace {

constexpr std::size_t destinationLength = 15;
constexpr int connectionPolls = 10;

// Asks for the Roadline file until one is accepted; nothing when the answer
// is empty.
std::optional<std::string> askRoadlineFile(console::Console& screen) {
  std::optional<std::string> found;
  console::askUntilAccepted(
      screen, [&] { return screen.askLine("Enter roadline file name > ", false); },
      [&](const std::string& typed) -> std::optional<std::string> {
        if (typed.empty()) return std::nullopt;
        if (!files::checkFileName(text::upperCase(typed)).ok) return files::badFileName;
        found = files::resolveUpperCaseFirst(typed);
        if (!found) return "File does not exist.";
        return std::nullopt;
      });
  return found;
}

void showBadConnection(console::Console& screen) {
  screen.clearScreen();
  screen.soundBell();
  screen.showLine("Bad connection!");
  screen.showLine("");
  console::pressAnyKey(screen);
}

// Sends "OIC" and polls ten times, a second apart, for the first item of
// the directory listing, which is left in the reply.
bool checkConnection(TransferState& state) {
  state.link.discardWaiting(state.reply);
  state.fileExists = false;
  state.link.sendLine("OIC\r");
  state.reply.clear();
  for (int counter = 0; counter < connectionPolls; ++counter) {
    if (state.link.waitingCount() != 0) {
      std::optional<std::string> item = state.link.readReplyItem();
      if (item) state.reply = *item;
      break;
    }
    state.screen.pauseUnlessKey(1.0);
  }
  if (!state.reply.empty()) return true;
  showBadConnection(state.screen);
  return false;
}

// Asks for the destination until one is accepted; false when the answer is
// blank.
bool askDestination(TransferState& state) {
  for (;;) {
    state.screen.clearScreen();
    std::string typed = state.screen.askLine("Enter Geodimeter destination file name > ");
    if (text::withoutBlanks(typed).empty()) return false;
    state.destination = text::upperCase(typed);
    if (state.destination.size() > destinationLength) continue;
    if (!checkConnection(state)) continue;
    if (!checkDirectory(state)) {
      showBadConnection(state.screen);
      continue;
    }
    bool accepted = !state.fileExists || askOverwrite(state);
    state.fileExists = true;
    if (accepted) return true;
  }
}

}  // namespace

int runGeosend(console::Console& screen, const Platform& platform) {
  std::optional<std::string> roadline = askRoadlineFile(screen);
  if (!roadline) return console::exitNormal;
  std::unique_ptr<SerialDevice> port = platform.openPort();
  Link link(*port, platform.clock, platform.limits);
  TransferState state(screen, link);
  state.roadlineFile = *roadline;
  screen.clearScreen();
  if (!askDestination(state)) return console::exitNormal;
  return upload(state);
}

}  // namespace geosend
