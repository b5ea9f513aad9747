#include "geosend/transfer.hpp"

#include <algorithm>

#include "common/console/stop.hpp"
#include "common/files/read_file.hpp"
#include "common/files/text_file.hpp"
#include "common/text/number_checks.hpp"

namespace geosend {

namespace {

constexpr char endOfTransmission = '\x04';
constexpr int acknowledgementPolls = 10;

bool beginsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Waits up to one second per poll for the instrument's "*" after "LI=",
// taking one character per poll. Returns the polls made.
int awaitAcknowledgement(Session& session) {
  session.reply.clear();
  int counter = 0;
  while (!beginsWith(session.reply, '*') && counter < acknowledgementPolls) {
    session.screen.pauseUnlessKey(1.0);
    ++counter;
    if (session.link.waitingCount() != 0) session.reply = std::string(1, session.link.readCharacter());
  }
  return counter;
}

// Sends every item of the Roadline file as a line, one per tick of the time
// of day; a clock that went back passed midnight and lets the next line go.
void sendRoadline(Session& session, files::ItemReader& roadline) {
  Clock& clock = session.link.clock();
  float lineMark = 0.0f;
  while (!roadline.atEnd()) {
    float now = clock.timeOfDay();
    if (now < lineMark || now > lineMark + pacingStep) {
      lineMark = clock.timeOfDay();
      std::string item = roadline.nextItem();
      session.link.sendLine(item);
      session.screen.showLine(item);
      session.screen.flush();  // a line a tick: each shows as it goes
    } else {
      clock.idle();
    }
  }
}

}  // namespace

bool checkDirectory(Session& session) {
  const std::string held = "15=" + session.destination;
  if (session.reply == held) session.fileExists = true;
  const LinkLimits& limits = session.link.limits();
  const Deadline listingEnd = deadlineAfter(session.link.clock(), limits.listingSeconds);
  while (!beginsWith(session.reply, endOfTransmission)) {
    std::optional<std::string> item =
        session.link.readReplyItem(std::min(listingEnd, deadlineAfter(session.link.clock(), limits.itemSeconds)));
    if (!item) return false;
    session.reply = *item;
    if (session.reply == held) session.fileExists = true;
  }
  session.link.discardWaiting(session.reply);
  return true;
}

bool askOverwrite(Session& session) {
  console::Console& screen = session.screen;
  screen.soundBell();
  screen.showLine("");
  screen.showLine("");
  screen.showLine(session.destination + " already exists.");
  screen.showLine("");
  screen.showLine("Do you wish to overwrite it? (Y/N)");
  if (text::upperCase(screen.waitForKey()) != "Y") return false;
  session.link.sendLine("KI=" + session.destination);
  return true;
}

int upload(Session& session) {
  files::ItemReader roadline(files::readWholeFile(session.roadlineFile));
  session.link.sendLine("LI=" + session.destination);
  int counter = awaitAcknowledgement(session);
  session.link.discardWaiting(session.reply);
  session.screen.clearScreen();
  if (session.reply.empty() && counter == acknowledgementPolls) {
    session.screen.soundBell();
    session.screen.showLine("No connection.");
    session.screen.pauseUnlessKey(3.0);
    return console::exitError;
  }
  sendRoadline(session, roadline);
  session.link.sendLine(std::string(1, endOfTransmission));
  // The upload is complete only once the port has sent it all.
  session.link.finishSending();
  session.screen.clearScreen();
  return console::exitNormal;
}

}  // namespace geosend
