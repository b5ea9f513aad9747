// The waits of the dialogue in seconds of the clock they are specified in:
// the ten connection polls a second apart, the acknowledgement polls, the
// pause after "No connection." and the pacing of one line per tick of the
// time of day. The whole flow runs on a FakeClock, which the console's pauses
// and the device's waits move, so no verdict depends on the machine's speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geosend/fake_clock.hpp"
#include "geosend/fake_device.hpp"
#include "geosend/program_flow.hpp"
#include "support/fake_console.hpp"
#include "support/run_program.hpp"

namespace {

using geosend_testing::FakeClock;
using geosend_testing::FakeDevice;
using testing_support::FakeConsole;

// How the instrument double answers: the directory listing after "OIC" and,
// unless it never does, "*" the given seconds after "LI=".
struct Instrument {
  bool answersConnection = true;
  bool acknowledges = true;
  double acknowledgementDelay = 0.0;
};

struct TimedRun {
  int status = -1;
  std::string transcript;
  std::string sent;
  std::vector<double> pauses;      // the console's pauses, in seconds
  std::vector<FakeDevice::Send> sends;
};

TimedRun runOnTheClock(const std::string& roadline, const std::string& typed, const Instrument& instrument) {
  testing_support::TempFolder folder;
  testing_support::writeTextFile(folder.file("R.RL"), roadline);
  FakeClock clock;
  FakeConsole screen(folder.file("R.RL") + "\n" + typed);
  TimedRun run;
  screen.onPause = [&](double seconds) {
    run.pauses.push_back(seconds);
    clock.advance(seconds);
  };
  // The flow closes the port before it returns: what was sent is kept here.
  auto openPort = [&] {
    auto device = std::make_unique<FakeDevice>(clock);
    device->onSend = [&run, instrument](FakeDevice& d) {
      run.sent = d.sent;
      run.sends = d.sends;
      if (instrument.answersConnection && d.sent.ends_with("OIC\r\r")) d.arrive("\x04\r\n");
      if (instrument.acknowledges && d.sent.ends_with("LI=ROAD\r")) d.arriveAfter(instrument.acknowledgementDelay, "*");
    };
    return device;
  };
  run.status = geosend::runGeosend(screen, geosend::Platform{openPort, clock, {}});
  run.transcript = screen.transcript();
  return run;
}

// The clock when the line went out (its first send).
double sentAt(const TimedRun& run, const std::string& line) {
  for (const FakeDevice::Send& send : run.sends) {
    if (send.bytes == line) return send.time;
  }
  ADD_FAILURE() << "never sent: " << line;
  return -1;
}

TEST(UploadTiming, SilentInstrumentIsABadConnectionAfterTenPollsASecondApart) {
  const TimedRun run = runOnTheClock("15=PT1\n", "ROAD\nk   \n", {.answersConnection = false});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.pauses, std::vector<double>(10, 1.0));
  EXPECT_EQ(run.sent, "OIC\r\r");
  EXPECT_TRUE(run.transcript.ends_with("\f\aBad connection!\n\nPress any key to continue.\n"
                                       "\fEnter Geodimeter destination file name >    \n"));
}

TEST(UploadTiming, AcknowledgementInTheFourthSecondStartsTheUploadAtTheFourthPoll) {
  const TimedRun run = runOnTheClock("15=PT1\n64=0.000\n", "ROAD\n", {.acknowledgementDelay = 3.5});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.pauses, std::vector<double>(4, 1.0));
  EXPECT_DOUBLE_EQ(sentAt(run, "15=PT1\r") - sentAt(run, "LI=ROAD\r"), 4.0);
  EXPECT_EQ(run.sent, "OIC\r\rLI=ROAD\r15=PT1\r64=0.000\r\x04\r");
}

TEST(UploadTiming, NoAcknowledgementIsNoConnectionAfterTenPollsAndThreeSeconds) {
  const TimedRun run = runOnTheClock("15=PT1\n", "ROAD\n", {.acknowledges = false});
  EXPECT_EQ(run.status, 1);
  std::vector<double> expected(10, 1.0);
  expected.push_back(3.0);
  EXPECT_EQ(run.pauses, expected);
  EXPECT_EQ(run.sent, "OIC\r\rLI=ROAD\r");
  EXPECT_TRUE(run.transcript.ends_with("\f\aNo connection.\n"));
}

TEST(UploadTiming, OneLinePerTickOfTheTimeOfDay) {
  std::string lines;
  for (int i = 1; i <= 60; ++i) lines += "15=P" + std::to_string(i) + "\n";
  const TimedRun run = runOnTheClock(lines, "ROAD\n", {});
  ASSERT_EQ(run.status, 0);
  std::vector<double> lineTimes;
  for (int i = 1; i <= 60; ++i) lineTimes.push_back(sentAt(run, "15=P" + std::to_string(i) + "\r"));
  // The first line goes at the first acknowledgement poll, a second after
  // "LI="; every later one at the first tick (1/18.2 s) after the line
  // before, the time of day read a millisecond apart.
  EXPECT_DOUBLE_EQ(lineTimes[0] - sentAt(run, "LI=ROAD\r"), 1.0);
  for (std::size_t i = 2; i < lineTimes.size(); ++i) {
    EXPECT_GT(lineTimes[i] - lineTimes[i - 1], 0.053) << "line " << i + 1;
    EXPECT_LT(lineTimes[i] - lineTimes[i - 1], 0.057) << "line " << i + 1;
  }
  EXPECT_NEAR(58.0 / (lineTimes.back() - lineTimes[1]), 18.2, 0.1);
}

}  // namespace
