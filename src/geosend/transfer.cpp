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
int awaitAcknowledgement(TransferState& state) {
  state.reply.clear();
  int counter = 0;
  while (!beginsWith(state.reply, '*') && counter < acknowledgementPolls) {
    state.screen.pauseUnlessKey(1.0);
    ++counter;
    if (state.link.waitingCount() != 0) state.reply = std::string(1, state.link.readCharacter());
  }
  return counter;
}

// Sends every item of the Roadline file as a line, one per tick of the time
// of day; a clock that went back passed midnight and lets the next line go.
void sendRoadline(TransferState& state, files::ItemReader& roadline) {
  Clock& clock = state.link.clock();
  float lineMark = 0.0f;
  while (!roadline.atEnd()) {
    float now = clock.timeOfDay();
    if (now < lineMark || now > lineMark + pacingStep) {
      lineMark = clock.timeOfDay();
      std::string item = roadline.nextItem();
      state.link.sendLine(item);
      state.screen.showLine(item);
      state.screen.flush();  // a line a tick: each shows as it goes
    } else {
      clock.idle();
    }
  }
}

}  // namespace

bool checkDirectory(TransferState& state) {
  const std::string held = "15=" + state.destination;
  if (state.reply == held) state.fileExists = true;
  const LinkLimits& limits = state.link.limits();
  const Deadline listingEnd = deadlineAfter(state.link.clock(), limits.listingSeconds);
  while (!beginsWith(state.reply, endOfTransmission)) {
    std::optional<std::string> item =
        state.link.readReplyItem(std::min(listingEnd, deadlineAfter(state.link.clock(), limits.itemSeconds)));
    if (!item) return false;
    state.reply = *item;
    if (state.reply == held) state.fileExists = true;
  }
  state.link.discardWaiting(state.reply);
  return true;
}

bool askOverwrite(TransferState& state) {
  console::Console& screen = state.screen;
  screen.soundBell();
  screen.showLine("");
  screen.showLine("");
  screen.showLine(state.destination + " already exists.");
  screen.showLine("");
  screen.showLine("Do you wish to overwrite it? (Y/N)");
  if (text::upperCase(screen.waitForKey()) != "Y") return false;
  state.link.sendLine("KI=" + state.destination);
  return true;
}

int upload(TransferState& state) {
  files::ItemReader roadline(files::readWholeFile(state.roadlineFile));
  state.link.sendLine("LI=" + state.destination);
  int counter = awaitAcknowledgement(state);
  state.link.discardWaiting(state.reply);
  state.screen.clearScreen();
  if (state.reply.empty() && counter == acknowledgementPolls) {
    state.screen.soundBell();
    state.screen.showLine("No connection.");
    state.screen.pauseUnlessKey(3.0);
    return console::exitError;
  }
  sendRoadline(state, roadline);
  state.link.sendLine(std::string(1, endOfTransmission));
  // The upload is complete only once the port has sent it all.
  state.link.finishSending();
  state.screen.clearScreen();
  return console::exitNormal;
}

}  // namespace geosend
