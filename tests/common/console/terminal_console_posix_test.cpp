// The terminal console: escape sequences as two-code keys, and a real
// pseudo-terminal for raw keys, line editing and giving the terminal back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/console/terminal_console.hpp"
#include "common/console/terminal_keys.hpp"

namespace {

TEST(EscapeSequences, ScanCodes) {
  struct Case { std::string sequence; int code; };
  const std::vector<Case> cases = {
      {"[A", 72},  {"[B", 80},    {"[C", 77},    {"[D", 75},    {"OA", 72},   {"OD", 75},
      {"[H", 71},  {"[F", 79},    {"OH", 71},    {"OF", 79},    {"[1~", 71},  {"[7~", 71},
      {"[4~", 79}, {"[8~", 79},   {"[5~", 73},   {"[6~", 81},   {"[2~", 82},  {"[3~", 83},
      {"OP", 59},  {"OS", 62},    {"[11~", 59},  {"[15~", 63},  {"[17~", 64}, {"[21~", 68},
      {"[23~", 133}, {"[24~", 134}, {"[[A", 59}, {"[[E", 63},   {"[1;5C", 77}, {"[1;2A", 72},
      {"[99~", 255}, {"[Z", 255},  {"x", 255},   {"[2;5A", 255},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(console::sequenceComplete(c.sequence)) << c.sequence;
    EXPECT_EQ(console::scanCodeOfSequence(c.sequence), c.code) << c.sequence;
  }
  for (const char* partial : {"", "[", "[1", "[1;5", "[[", "O", "[15"}) {
    EXPECT_FALSE(console::sequenceComplete(partial)) << partial;
  }
  EXPECT_EQ(console::twoCodeKey(72), std::string("\0H", 2));
}

// A child process on a fresh pseudo-terminal, the terminal its controlling
// terminal, so that Ctrl-C typed at the master raises SIGINT in it. The child
// reports through a pipe, one line per finding.
class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::tcgetattr(slave, &original), 0);
  }
  void TearDown() override {
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    for (int fd : {master, slave, reports}) {
      if (fd >= 0) ::close(fd);
    }
  }

  void spawn(const std::function<void(int terminal, int report)>& body) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(master);
      ::close(pipeFds[0]);
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      body(slave, pipeFds[1]);
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    reports = pipeFds[0];
  }

  // The next report line of the child, or "" after five seconds.
  std::string nextReport() {
    std::string line;
    char c;
    while (true) {
      struct pollfd entry {reports, POLLIN, 0};
      if (::poll(&entry, 1, 5000) <= 0 || ::read(reports, &c, 1) != 1) return line;
      if (c == '\n') return line;
      line += c;
    }
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int exitStatus() {
    int status = 0;
    ::waitpid(child, &status, 0);
    child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
  std::string screen() {
    std::string text;
    char buffer[4096];
    struct pollfd entry {master, POLLIN, 0};
    while (::poll(&entry, 1, 100) > 0) {
      ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, got);
    }
    return text;
  }
  bool givenBack() {
    struct termios now {};
    ::tcgetattr(slave, &now);
    return now.c_lflag == original.c_lflag && now.c_iflag == original.c_iflag &&
           now.c_oflag == original.c_oflag && now.c_cc[VMIN] == original.c_cc[VMIN];
  }

  int master = -1;
  int slave = -1;
  int reports = -1;
  pid_t child = -1;
  struct termios original {};
};

void report(int fd, const std::string& line) {
  std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) < 0) ::_exit(99);
}

std::string hex(const std::string& key) {
  std::string out;
  char digits[4];
  for (unsigned char c : key) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

std::string modeOf(int terminal) {
  struct termios now {};
  ::tcgetattr(terminal, &now);
  std::string mode;
  mode += (now.c_lflag & ECHO) ? "echo " : "noecho ";
  mode += (now.c_lflag & ICANON) ? "lines " : "keys ";
  mode += (now.c_lflag & ISIG) ? "signals" : "nosignals";
  return mode;
}

TEST_F(PseudoTerminal, RawKeysEscapeSequencesAndLineEditing) {
  spawn([](int terminal, int out) {
    {
      console::TerminalConsole screen(terminal, terminal);
      report(out, modeOf(terminal));
      for (int i = 0; i < 7; ++i) report(out, hex(screen.waitForKey()));
      report(out, screen.askLine("> ", true));
    }
    report(out, modeOf(terminal));
  });
  EXPECT_EQ(nextReport(), "noecho keys signals");
  type("a");
  EXPECT_EQ(nextReport(), "61");
  type("\x1b[A");
  EXPECT_EQ(nextReport(), "0048");
  type("\x1b[24~");
  EXPECT_EQ(nextReport(), "0086");
  type("\x1bOP");
  EXPECT_EQ(nextReport(), "003b");
  type("\x1b");  // a lone Escape: nothing follows it
  EXPECT_EQ(nextReport(), "1b");
  type("\r");
  EXPECT_EQ(nextReport(), "0d");
  type("\x1b[1;5D");
  EXPECT_EQ(nextReport(), "004b");
  type("ab\x7f" "c\b\x1b[Dd\r");
  EXPECT_EQ(nextReport(), "ad");
  EXPECT_EQ(nextReport(), "echo lines signals");
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_TRUE(givenBack());
  EXPECT_EQ(screen(), "> ab\b \bc\b \bd\r\n");
}

TEST_F(PseudoTerminal, ScreenSequencesAndLineEnds) {
  spawn([](int terminal, int out) {
    console::TerminalConsole screen(terminal, terminal);
    screen.clearScreen();
    screen.placeCursor(3, 12);
    screen.showText("N");
    screen.showLine("one\ntwo");
    screen.soundBell();
    report(out, "done");
  });
  EXPECT_EQ(nextReport(), "done");
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_EQ(screen(), "\x1b[2J\x1b[H\x1b[3;12HNone\r\ntwo\r\n\a");
}

// "250" and Enter typed while the program was still busy are no answer to the
// continue line that appears after them: the key wait takes the next key
// pressed, and the question after it gets only what is typed then.
TEST_F(PseudoTerminal, KeysTypedAheadAreDroppedBeforeTheContinueKey) {
  int proceed[2];
  ASSERT_EQ(::pipe(proceed), 0);
  spawn([&](int terminal, int out) {
    console::TerminalConsole screen(terminal, terminal);
    report(out, "raw");
    char go = 0;
    if (::read(proceed[0], &go, 1) != 1) ::_exit(98);
    screen.showLine("15+00.00 is out of range.");
    screen.showLine("Press any key to continue.");
    screen.discardTypedAhead();
    report(out, "dropped");
    report(out, hex(screen.waitForKey()));
    report(out, screen.askLine("> ", true));
  });
  ::close(proceed[0]);
  ASSERT_EQ(nextReport(), "raw");
  type("250\r");  // in the terminal's queue before the message is shown
  ASSERT_EQ(::write(proceed[1], "g", 1), 1);
  ::close(proceed[1]);
  EXPECT_EQ(nextReport(), "dropped");
  EXPECT_EQ(screen(), "15+00.00 is out of range.\r\nPress any key to continue.\r\n");
  type("k");
  EXPECT_EQ(nextReport(), "6b");
  type("300\r");
  EXPECT_EQ(nextReport(), "300");
  EXPECT_EQ(exitStatus(), 0);
}

// During a long run the lines reach the terminal as they keep coming: text
// held longer than 50 ms goes out with what is shown next, and the rest at the
// next key wait.
TEST_F(PseudoTerminal, HeldLinesAppearDuringALongRunAndAtTheKeyWait) {
  int proceed[2];
  ASSERT_EQ(::pipe(proceed), 0);
  spawn([&](int terminal, int out) {
    std::chrono::steady_clock::time_point now{};
    console::TerminalConsole screen(terminal, terminal, [&now] { return now; });
    screen.showLine("3  0+00.00\\Rt5.00");
    now += std::chrono::milliseconds(80);
    screen.showLine("4  0+00.50\\Rt5.00");
    screen.showLine("5  0+01.00\\Rt5.00");
    report(out, "shown");
    char go = 0;
    if (::read(proceed[0], &go, 1) != 1) ::_exit(98);
    report(out, hex(screen.waitForKey()));
  });
  ::close(proceed[0]);
  EXPECT_EQ(nextReport(), "shown");
  EXPECT_EQ(screen(), "3  0+00.00\\Rt5.00\r\n4  0+00.50\\Rt5.00\r\n");
  ASSERT_EQ(::write(proceed[1], "g", 1), 1);
  ::close(proceed[1]);
  EXPECT_EQ(screen(), "5  0+01.00\\Rt5.00\r\n");
  type("k");
  EXPECT_EQ(nextReport(), "6b");
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(PseudoTerminal, GivenBackAtSignalsAndAtExit) {
  struct Case { std::string name; int signal; int status; };
  const std::vector<Case> cases = {
      {"Ctrl-C", 0, 130}, {"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143},
      {"SIGHUP", SIGHUP, 129}, {"SIGQUIT", SIGQUIT, 131}, {"exit", -1, 7},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &original), 0);
    spawn([](int terminal, int out) {
      // Left alive on purpose: only a signal or the exit hook gives it back.
      // Kept in a static so that the leak checker does not count it.
      static console::TerminalConsole* screen = nullptr;
      screen = new console::TerminalConsole(terminal, terminal);
      report(out, modeOf(terminal));
      if (screen->waitForKey() == "x") std::exit(7);
      ::_exit(0);
    });
    EXPECT_EQ(nextReport(), "noecho keys signals") << c.name;
    EXPECT_FALSE(givenBack()) << c.name;
    if (c.signal == 0) type("\x03");
    if (c.signal > 0) ::kill(child, c.signal);
    if (c.signal < 0) type("x");
    EXPECT_EQ(exitStatus(), c.status) << c.name;
    EXPECT_TRUE(givenBack()) << c.name;
    ::close(reports);
    reports = -1;
  }
}

}  // namespace
