// The directory check, the dialogue around it and the line pacing, on a
// device in memory and the console double (whose one-second waits end at
// once).
#include "geosend/transfer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "geosend/fake_device.hpp"
#include "geosend/program_flow.hpp"
#include "geosend/time_of_day.hpp"
#include "support/fake_console.hpp"
#include "support/run_program.hpp"

namespace {

using geosend::Link;
using geosend::LinkLimits;
using geosend::TransferState;
using geosend_testing::FakeClock;
using geosend_testing::FakeDevice;
using testing_support::FakeConsole;

struct DirectoryCase {
  std::string name;
  std::string firstItem;  // taken by the connection check
  std::string rest;       // the rest of the listing on the line
  bool complete;
  bool held;
};

TEST(DirectoryCheck, FindsTheDestinationOnlyAsAWholeItem) {
  const std::vector<DirectoryCase> cases = {
      {"only begins like the name", "15=ROAD1", "\x04\r\n", true, false},
      {"first item", "15=ROAD", "\x04\r\n", true, true},
      {"later item", "15=A", "15=ROAD\r\n15=B\r\n\x04\r\n", true, true},
      {"empty listing", "\x04", "15=ROAD\r\n", true, false},
      {"listing that breaks off", "15=A", "15=ROAD\r\n15=B", false, true},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole screen;
    FakeDevice device(c.rest);
    Link link(device, device.clock());
    TransferState state(screen, link);
    state.destination = "ROAD";
    state.fileExists = false;
    state.reply = c.firstItem;
    EXPECT_EQ(geosend::checkDirectory(state), c.complete);
    if (c.complete) {
      EXPECT_EQ(state.fileExists, c.held);
    }
    EXPECT_EQ(device.left(), 0u);
  }
}

TEST(DirectoryCheck, EndlessListingStopsAtTheLimit) {
  FakeConsole screen;
  FakeDevice babbler;
  babbler.babble = "15=B\r\n";
  Link link(babbler, babbler.clock(), LinkLimits{.listingSeconds = 0.05});
  TransferState state(screen, link);
  state.destination = "ROAD";
  state.reply = "15=A";
  EXPECT_FALSE(geosend::checkDirectory(state));
}

// A Platform whose port is a FakeDevice that answers "OIC" with the reply.
geosend::Platform platformAnswering(FakeClock& clock, const std::string& listing) {
  auto openPort = [&clock, listing] {
    auto device = std::make_unique<FakeDevice>(clock);
    device->onSend = [listing](FakeDevice& d) {
      if (d.sent.size() >= 5 && d.sent.compare(d.sent.size() - 5, 5, "OIC\r\r") == 0) d.arrive(listing);
    };
    return device;
  };
  return geosend::Platform{openPort, clock, {}};
}

TEST(ConnectionCheck, NoAnswerOrABrokenListingIsABadConnection) {
  testing_support::TempFolder folder;
  testing_support::writeTextFile(folder.file("R.RL"), "15=PT1\n");
  const std::string typed = folder.file("R.RL");  // a directory in lower case, taken as typed
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"silent", ""},
      {"first item never ends", "15=A"},
      {"listing breaks off", "15=A\r\n15=B"},
      {"item too long", std::string(300, 'x') + "\r\n"},
      {"empty first item", "\r\n"},
  };
  for (const auto& [name, listing] : cases) {
    SCOPED_TRACE(name);
    FakeConsole screen(typed + "\nroad\nk \n");
    FakeClock clock;
    EXPECT_EQ(geosend::runGeosend(screen, platformAnswering(clock, listing)), 0);
    EXPECT_EQ(screen.transcript(),
              "\fEnter roadline file name > " + typed + "\n\f\fEnter Geodimeter destination file name > road\n"
              "\f\aBad connection!\n\nPress any key to continue.\n\fEnter Geodimeter destination file name >  \n");
  }
}

// Runs the upload of the file against a device that acknowledges "LI=",
// with the clock giving the readings in turn (the last one for ever).
// Returns, for each line sent, how many clock readings had been made.
std::vector<std::size_t> readingsAtEachLine(const std::string& lines, const std::vector<float>& readings) {
  testing_support::TempFolder folder;
  testing_support::writeTextFile(folder.file("R.RL"), lines);
  FakeConsole screen;
  FakeDevice device;
  std::size_t made = 0;
  std::vector<std::size_t> atLine;
  device.onSend = [&](FakeDevice& d) {
    if (d.sent.rfind("LI=") == d.sent.size() - 8) d.arrive("*");
    else if (d.sent.back() == '\r' && made > 0) atLine.push_back(made);
  };
  Link link(device, device.clock());
  TransferState state(screen, link);
  state.roadlineFile = folder.file("R.RL");
  state.destination = "ROAD";
  device.clock().readings = [&] { return readings[std::min(made++, readings.size() - 1)]; };
  EXPECT_EQ(geosend::upload(state), 0);
  EXPECT_EQ(device.sent.substr(device.sent.size() - 2), "\x04\r");
  if (!atLine.empty()) atLine.pop_back();  // the end of transmission
  return atLine;
}

TEST(Pacing, OneLinePerTickAndAtOnceAfterMidnight) {
  // Reading 1 lets the first line go and 2 becomes its mark; 3 is the same
  // tick; 4 has wrapped past midnight; 6 is the same tick; 7 is the next.
  EXPECT_EQ(readingsAtEachLine("15=PT1\n15=PT2\n15=PT3\n",
                               {86399.0f, 86399.0f, 86399.0f, 0.0f, 0.0f, 0.0f, 0.05f, 0.05f}),
            (std::vector<std::size_t>{2, 5, 8}));
  // In the first hundredth after midnight the first line waits for the next tick.
  EXPECT_EQ(readingsAtEachLine("15=PT1\n", {0.0f, 0.0f, 0.05f, 0.05f}), (std::vector<std::size_t>{4}));
}

// Uploads a Roadline file of the lines as ROAD through the device, on a clock
// that gains a second at every reading: the upload's status.
int uploadThrough(FakeDevice& device, FakeConsole& screen, const std::string& lines) {
  testing_support::TempFolder folder;
  testing_support::writeTextFile(folder.file("R.RL"), lines);
  Link link(device, device.clock());
  TransferState state(screen, link);
  state.roadlineFile = folder.file("R.RL");
  state.destination = "ROAD";
  float now = 0;
  device.clock().readings = [&] { return now += 1; };
  return geosend::upload(state);
}

// The upload is complete only once the port has sent everything, the end of
// transmission included; a port that cannot ends GEOSEND with the reason,
// the screen never cleared for a finished upload.
TEST(Upload, IsCompleteOnlyOnceThePortHasSentEverything) {
  for (const bool stalled : {false, true}) {
    SCOPED_TRACE(stalled ? "stalled" : "sending");
    FakeConsole screen;
    FakeDevice device;
    device.stalled = stalled;
    device.onSend = [](FakeDevice& d) {
      if (d.sent.ends_with("LI=ROAD\r")) d.arrive("*");
    };
    int status = -1;
    try {
      status = uploadThrough(device, screen, "15=PT1\n15=PT2\n");
    } catch (const console::Stop& stop) {
      status = stop.status;
      EXPECT_EQ(stop.lines, std::vector<std::string>{"Cannot write FAKE: the line stopped"});
    }
    EXPECT_EQ(status, stalled ? 1 : 0);
    EXPECT_EQ(device.sentWhenFinishing, "LI=ROAD\r15=PT1\r15=PT2\r\x04\r");
    EXPECT_EQ(screen.transcript(), stalled ? "\f15=PT1\n15=PT2\n" : "\f15=PT1\n15=PT2\n\f");
  }
}

// After "LI=" only a reply of nothing at all within the ten polls stops the
// upload ("No connection."); any other reply ("?" from an instrument that
// will not open the file) lets it go on as "*" does: the protocol examines
// no more.
TEST(Upload, GoesOnAfterAnyReplyToTheLoadCommandAndStopsOnlyAfterNone) {
  struct Case { const char* reply; int status; std::string sentAfterLoad; std::string shown; };
  const std::vector<Case> cases = {
      {"*", 0, "15=PT1\r\x04\r", "\f15=PT1\n\f"},
      {"?", 0, "15=PT1\r\x04\r", "\f15=PT1\n\f"},
      {"", 1, "", "\f\aNo connection.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("reply \"") + c.reply + "\"");
    FakeConsole screen;
    FakeDevice device;
    device.onSend = [&c](FakeDevice& d) {
      if (d.sent.ends_with("LI=ROAD\r")) d.arrive(c.reply);
    };
    EXPECT_EQ(uploadThrough(device, screen, "15=PT1\n"), c.status);
    EXPECT_EQ(device.sent, "LI=ROAD\r" + c.sentAfterLoad);
    EXPECT_EQ(screen.transcript(), c.shown);
  }
}

TEST(TimeOfDay, AdvancesInTicksReportedInHundredths) {
  EXPECT_EQ(geosend::tickedTimeOfDay(0.0), 0.0f);
  EXPECT_EQ(geosend::tickedTimeOfDay(0.054), 0.0f);
  EXPECT_EQ(geosend::tickedTimeOfDay(0.055), 0.05f);
  std::set<float> values;
  for (int ms = 0; ms < 2000; ++ms) values.insert(geosend::tickedTimeOfDay(ms / 1000.0));
  EXPECT_EQ(values.size(), 37u);  // ticks 0 to 36 in the first two seconds
  for (auto v = std::next(values.begin()); v != values.end(); ++v) {
    long step = std::lround((*v - *std::prev(v)) * 100.0f);
    EXPECT_TRUE(step == 5 || step == 6) << *v;
  }
  EXPECT_LT(geosend::tickedTimeOfDay(86399.999), 86400.0f);
}

}  // namespace
