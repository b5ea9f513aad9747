// The scripted console driven through pipes: bytes in, plain text out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/console/scripted_console.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_mode.hpp"

namespace {

// A scripted console reading a script from one pipe and writing to another.
class Scripted : public ::testing::Test {
 protected:
  void start(const std::string& script) {
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    ASSERT_EQ(::write(input[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(input[1]);
    input[1] = -1;
    screen = std::make_unique<console::ScriptedConsole>(input[0], output[1]);
  }
  // What the console has shown; whatever it still holds back is written out
  // first.
  std::string shown() {
    screen->flush();
    ::close(output[1]);
    output[1] = -1;
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(output[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
    return text;
  }
  void TearDown() override {
    for (int fd : {input[0], input[1], output[0], output[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  // What has reached the output so far, without waiting for more.
  std::string arrived() {
    std::string text;
    char buffer[4096];
    struct pollfd entry {output[0], POLLIN, 0};
    while (::poll(&entry, 1, 0) > 0) {
      const ssize_t got = ::read(output[0], buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  std::unique_ptr<console::ScriptedConsole> screen;
};

TEST_F(Scripted, KeysAreSingleBytesAndLinesEndAtLineFeed) {
  using namespace std::string_literals;
  start("a\nROAD\r\n\nx \r y\n\0q"s);
  EXPECT_EQ(screen->waitForKey(), "a");
  EXPECT_EQ(screen->waitForKey(), "\n");  // a line feed is a key like any other
  EXPECT_EQ(screen->askLine("Enter COGO file name >", false), "ROAD");
  EXPECT_EQ(screen->askLine("", true), "");
  EXPECT_EQ(screen->askLine("> ", true), "x \r y");
  EXPECT_EQ(screen->waitForKey(), std::string(1, '\0'));
  EXPECT_EQ(screen->waitForKey(), "q");
  EXPECT_EQ(shown(), "Enter COGO file name >ROAD\n\n> x \r y\n");
}

TEST_F(Scripted, ScreenOperationsInPlainForm) {
  start("");
  screen->clearScreen();
  screen->showLine("MENU");
  screen->soundBell();
  screen->placeCursor(5, 10);
  screen->showText("at 5,10");
  screen->showLine("");
  EXPECT_EQ(shown(), "\fMENU\n\aat 5,10\n");
}

// Shown text is held back until the program waits for the script: a key, a
// line (the prompt included) or a pause.
TEST_F(Scripted, ShownTextIsWrittenBeforeEveryWait) {
  start("kROAD\n");
  screen->clearScreen();
  screen->showLine("MAIN MENU");
  EXPECT_EQ(arrived(), "");
  EXPECT_EQ(screen->waitForKey(), "k");
  EXPECT_EQ(arrived(), "\fMAIN MENU\n");
  screen->showLine("");
  EXPECT_EQ(screen->askLine("Enter COGO file name >", false), "ROAD");
  EXPECT_EQ(arrived(), "\nEnter COGO file name >");
  screen->showText("Sending");
  EXPECT_FALSE(screen->pauseUnlessKey(0));
  EXPECT_EQ(arrived(), "ROAD\nSending");
}

// A screen on a full device: the first write that fails ends the program
// with the reason, once; what follows (the stop's own lines) goes to
// standard error instead.
TEST(ScriptedScreen, ThatCannotBeWrittenStopsOnceWithTheReason) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  console::ScriptedConsole screen(0, full);
  screen.showLine("12  0+00.00\\Rt5.00");
  try {
    screen.flush();
    ADD_FAILURE() << "the failed write went unnoticed";
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    EXPECT_EQ(stop.lines, std::vector<std::string>{"Cannot write standard output: No space left on device"});
  }
  screen.flush();
  ::close(full);
}

// A signal that ends the program first writes out what the screen held.
TEST_F(Scripted, HeldTextIsWrittenWhenASignalEndsTheProgram) {
  for (const auto& [ending, status] : {std::pair{SIGTERM, 143}, std::pair{SIGQUIT, 131}}) {
    start("");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      console::installEndHandlers();
      screen->showLine("7  0+10.00\\Rt5.00");
      ::raise(ending);
      ::_exit(0);
    }
    int ended = 0;
    ASSERT_EQ(::waitpid(child, &ended, 0), child);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == status) << "signal " << ending;
    EXPECT_EQ(arrived(), "7  0+10.00\\Rt5.00\n") << "signal " << ending;
    TearDown();
  }
}

TEST_F(Scripted, EndOfInputEndsTheProgram) {
  struct Case { std::string script; bool lineQuestion; };
  for (const Case& c : {Case{"", false}, Case{"", true}, Case{"ROAD", true}}) {
    start(c.script);
    try {
      if (c.lineQuestion) {
        screen->askLine("> ", true);
      } else {
        screen->waitForKey();
      }
      ADD_FAILURE() << "no stop for \"" << c.script << '"';
    } catch (const console::Stop& stop) {
      EXPECT_EQ(stop.status, console::exitInputEnded);
      EXPECT_EQ(stop.lines, std::vector<std::string>{"Input ended."});
    }
    TearDown();
  }
}

TEST_F(Scripted, PauseIsNeverEndedByTheScriptAndLeavesItUnread) {
  start("k");
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(screen->pauseUnlessKey(0.2));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
  EXPECT_EQ(screen->waitForKey(), "k");
}

}  // namespace
