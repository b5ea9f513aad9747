// The scripted console driven through pipes: bytes in, plain text out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/console/scripted_console.hpp"
#include "common/console/stop.hpp"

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
  std::string shown() {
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
