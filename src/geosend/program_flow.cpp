/*
 * Leads from the Roadline file name through the destination name to the upload, opening the port
 * only once the file is found. One Session carries the last reply, the file-exists flag and both
 * names between the steps. A destination that is short enough must pass the connection check
 * before the directory check runs.
 */
#include "geosend/program_flow.hpp"

#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "common/files/file_names.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/plain_text.hpp"
#include "geosend/session.hpp"
#include "geosend/transfer.hpp"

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
        // Returning nothing accepts the answer, so an empty one ends the question with found still
        // unset.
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
bool checkConnection(Session& session) {
  // Old characters must go before the command is sent, or the first poll would take them for the
  // listing. The discard may leave its last batch in reply, hence the clear below.
  session.link.discardWaiting(session.reply);
  session.fileExists = false;
  session.link.sendLine("OIC\r");
  session.reply.clear();
  for (int counter = 0; counter < connectionPolls; ++counter) {
    if (session.link.waitingCount() != 0) {
      std::optional<std::string> item = session.link.readReplyItem();
      if (item) session.reply = *item;
      // The first characters seen settle it: an item that is empty, too long or late leaves the
      // reply empty, which counts as a bad connection.
      break;
    }
    session.screen.pauseUnlessKey(1.0);
  }
  if (!session.reply.empty()) return true;
  showBadConnection(session.screen);
  return false;
}

// Asks for the destination until one is accepted; false when the answer is
// blank.
bool askDestination(Session& session) {
  for (;;) {
    session.screen.clearScreen();
    std::string typed = session.screen.askLine("Enter Geodimeter destination file name > ");
    if (text::withoutBlanks(typed).empty()) return false;
    session.destination = text::upperCase(typed);
    if (session.destination.size() > destinationLength) continue;
    if (!checkConnection(session)) continue;
    if (!checkDirectory(session)) {
      showBadConnection(session.screen);
      continue;
    }
    bool accepted = !session.fileExists || askOverwrite(session);
    // Set only after the test above has read it; a refused name starts a new round, where
    // checkConnection clears it.
    session.fileExists = true;
    if (accepted) return true;
  }
}

}  // namespace

int runGeosend(console::Console& screen, const Platform& platform) {
  std::optional<std::string> roadline = askRoadlineFile(screen);
  if (!roadline) return console::exitNormal;
  // Declared before the link, which keeps a reference to it, so the port outlives the link.
  std::unique_ptr<SerialDevice> port = platform.openPort();
  Link link(*port, platform.clock, platform.limits);
  Session session(screen, link);
  session.roadlineFile = *roadline;
  screen.clearScreen();
  if (!askDestination(session)) return console::exitNormal;
  return upload(session);
}

}  // namespace geosend
