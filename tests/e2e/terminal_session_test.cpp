// ROUTEGEN at a real terminal: the program runs from a shell inside a tmux
// pane, every key is typed into the pane, and the checks read the screen as
// the user sees it (capture-pane), the raw bytes the program wrote to the
// terminal (pipe-pane), tmux's bell alert and the terminal settings the shell
// finds after the program has ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "e2e/job.hpp"

extern char** environ;

namespace {

using e2e::Job;
using testing_support::readBytes;

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a command (searched in PATH) without a shell; standard output is
// collected, standard error is dropped. tmux is started outside any tmux the
// tests themselves may run in.
CommandResult runCommand(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (entry.rfind("TMUX=", 0) != 0 && entry.rfind("TMUX_PANE=", 0) != 0) environment.push_back(*e);
  }
  environment.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  CommandResult result;
  if (spawned != 0) {
    ::close(out[0]);
    result.status = 127;
    return result;
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool tmuxInstalled() { return runCommand({"tmux", "-V"}).status == 0; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const char* const shellPrompt = "rg-shell>";

// A private tmux server (its own socket, so parallel tests never meet) with
// one 100 x 40 pane running a plain shell in the job folder, and a second,
// idle window used to clear the bell alert of the first. Everything the pane
// receives is also appended to a raw log. The server is killed at the end.
class TerminalPane {
 public:
  explicit TerminalPane(const std::string& folder)
      : socket_("routegen-e2e-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::hash<std::string>{}(
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()) %
                               1000000)),
        rawLog_(folder + "/terminal.raw") {
    // The shell is dash where it can be: it has no line editor of its own,
    // so what it echoes is the terminal's own echo.
    tmux({"-f", "/dev/null", "new-session", "-d", "-s", "job", "-x", "100", "-y", "40", "-c", folder, "env",
          std::string("PS1=") + shellPrompt + " ", "ENV=", "/bin/sh", "-i"});
    tmux({"new-window", "-d", "-t", "job:1"});
    tmux({"pipe-pane", "-t", "job:0", "-O", "cat >> '" + rawLog_ + "'"});
    socketPath_ = tmux({"display-message", "-p", "#{socket_path}"});
    if (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }
  // The server ends with its shell and any program still running there; its
  // socket file is removed as well.
  ~TerminalPane() {
    tmux({"kill-server"});
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
  }
  TerminalPane(const TerminalPane&) = delete;
  TerminalPane& operator=(const TerminalPane&) = delete;

  // Text typed key by key, and named keys (Enter, BSpace, Up, F1, C-c).
  void type(const std::string& text) { tmux({"send-keys", "-t", "job:0", "-l", "--", text}); }
  void press(const std::string& key) { tmux({"send-keys", "-t", "job:0", key}); }
  void typeLine(const std::string& text) {
    type(text);
    press("Enter");
  }

  std::vector<std::string> screen() { return linesOf(tmux({"capture-pane", "-p", "-t", "job:0"})); }
  std::string raw() const { return readBytes(rawLog_); }

  // tmux raises the window's bell flag when the pane rings the bell; it
  // does so just after it has drawn what came before, hence the polling.
  bool bellFlag() { return tmux({"display-message", "-p", "-t", "job:0", "#{window_bell_flag}"}) == "1\n"; }
  ::testing::AssertionResult bellRang() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bellFlag()) {
      if (std::chrono::steady_clock::now() > deadline) return ::testing::AssertionFailure() << "no bell rang";
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return ::testing::AssertionSuccess();
  }
  void forgetBell() {
    tmux({"select-window", "-t", "job:1"});
    tmux({"select-window", "-t", "job:0"});
  }

  // Polls the screen until the condition holds or ten seconds pass.
  ::testing::AssertionResult waitUntil(const std::function<bool(const std::vector<std::string>&)>& holds,
                                       const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> shown;
    for (;;) {
      shown = screen();
      if (holds(shown)) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    std::string picture;
    for (const auto& line : shown) picture += "|" + line + "\n";
    return ::testing::AssertionFailure() << "waited 10 s for " << what << "; the screen shows:\n" << picture;
  }
  // A screen line that reads exactly so (trailing blanks are not captured).
  ::testing::AssertionResult waitForLine(const std::string& line) {
    return waitUntil([&](const auto& lines) { return std::find(lines.begin(), lines.end(), line) != lines.end(); },
                     "the line \"" + line + "\"");
  }
  // The given lines, one below the other from the given row.
  ::testing::AssertionResult waitForRows(int first, const std::vector<std::string>& expected) {
    std::string what = "from row " + std::to_string(first) + ":";
    for (const auto& line : expected) what += " \"" + line + "\"";
    return waitUntil(
        [&](const auto& lines) {
          if (lines.size() < first + expected.size()) return false;
          return std::equal(expected.begin(), expected.end(), lines.begin() + first);
        },
        what);
  }
  // The part occurs in the raw log at least count times.
  ::testing::AssertionResult waitForRaw(const std::string& part, std::size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (countOf(raw(), part) < count) {
      if (std::chrono::steady_clock::now() > deadline) {
        return ::testing::AssertionFailure() << "waited 10 s for " << count << " x \"" << part << "\" in the raw output";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::string tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
    return runCommand(arguments).output;
  }

  std::string socket_;
  std::string rawLog_;
  std::string socketPath_;
};

// Starts ROUTEGEN from the pane's shell; the shell first keeps the terminal
// settings it has, and reports the program's exit status afterwards.
void startRoutegen(TerminalPane& pane) {
  ASSERT_TRUE(pane.waitForLine(shellPrompt));
  pane.typeLine(std::string("stty -g > tty.before; '") + ROUTEGEN_BINARY + "'; echo \"routegen status $?\"");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter COGO file name >", ""}));
}

// After the program has ended: the shell takes a typed command line again
// (echoed, ended by Enter), and the settings are those from before the start.
void expectTerminalGivenBack(TerminalPane& pane, const Job& job) {
  const std::string command = "stty -a > stty.after; stty -g > tty.after; echo shell answers";
  pane.typeLine(command);
  ASSERT_TRUE(pane.waitForLine(std::string(shellPrompt) + " " + command)) << "typed command not echoed";
  ASSERT_TRUE(pane.waitForLine("shell answers"));
  EXPECT_EQ(readBytes(job.folder.file("tty.after")), readBytes(job.folder.file("tty.before")));
  std::vector<std::string> settings;
  std::istringstream words(readBytes(job.folder.file("stty.after")));
  for (std::string word; words >> word;) settings.push_back(word);
  for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_NE(std::find(settings.begin(), settings.end(), flag), settings.end()) << flag << " is off";
  }
}

const std::vector<std::string> mainMenu = {
    "A - All stations at a specific interval", "O - Odd stations", "C - Change offset parameters",
    "T - TDS files", "G - Geodimeter Roadline", "E - Exit", "", "Pick menu item."};

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// The straight road with a profile of one vertical curve, so that the road
// design file has vertical records.
void writeJob(Job& job) {
  job.writeStraightRoad();
  job.writeText("ROAD.PVI", "0,100,0\n500,105,200\n1000,100,0\n");
}

#define SKIP_WITHOUT_TMUX() \
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed (Debian package tmux); the real-terminal tests need it"

TEST(TerminalSession, AWholeSessionAsTheUserSeesIt) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  EXPECT_FALSE(pane.bellFlag());

  // A missing file: the message, with the bell, above the question asked again.
  pane.typeLine("nothere");
  ASSERT_TRUE(pane.waitForRows(0, {"File does not exist.", "", "Enter COGO file name >", ""}));
  EXPECT_TRUE(pane.bellRang());
  EXPECT_NE(pane.raw().find("\aFile does not exist.\r\n\r\nEnter COGO file name >"), std::string::npos);
  pane.forgetBell();

  // Backspace takes back a typed character, on the screen and in the answer.
  pane.type("roaq");
  ASSERT_TRUE(pane.waitForRows(2, {"Enter COGO file name >", "", "roaq"}));
  pane.press("BSpace");
  ASSERT_TRUE(pane.waitForRows(4, {"roa"}));
  pane.typeLine("d");
  ASSERT_TRUE(pane.waitForRows(0, {"Input first line of sequence file. >", "", ""}));
  pane.typeLine("1");
  ASSERT_TRUE(pane.waitForLine("Input last line of sequence file. >"));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter PVI file name >", ""}));
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter first new point number >", "(default = 6)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station of point #1 >", "(default = 0+00.00)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input horizontal offset >", "(default = 0)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input vertical offset >", "(default = 0)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  EXPECT_FALSE(pane.bellFlag());

  // Cursor and function keys redraw the menu and start nothing (F1 is
  // ESC O P here, whose "O" must not start the O command).
  const std::string menuEnd = "Pick menu item.";
  const std::size_t drawn = countOf(pane.raw(), menuEnd);
  pane.press("Up");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, drawn + 1));
  pane.press("F1");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, drawn + 2));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  EXPECT_EQ(pane.raw().find("Input station >"), std::string::npos);

  // Parameters menu: a refused offset with the bell, then -5 as the new default.
  pane.type("c");
  ASSERT_TRUE(pane.waitForRows(0, {"PARAMETERS MENU", "", "P - Point number to be used next", "    (default = 6)"}));
  pane.press("Down");
  ASSERT_TRUE(pane.waitForRaw("PARAMETERS MENU", 2));
  pane.type("h");
  ASSERT_TRUE(pane.waitForRows(0, {"Input horizontal offset >", "(default = 0)", ""}));
  pane.typeLine("12,5");
  ASSERT_TRUE(pane.waitForRows(0, {"12,5 is an invalid horizontal offset.", "", "Input horizontal offset >",
                                   "(default = 0)", ""}));
  EXPECT_TRUE(pane.bellRang());
  pane.forgetBell();
  pane.typeLine("-5");
  ASSERT_TRUE(pane.waitForRows(6, {"H - Horizontal offset", "    (default = -5)", "V - Vertical offset",
                                   "    (default = 0)", "E - Exit", "", "Pick menu item."}));
  pane.type("e");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));

  // A: interval 50 from 0 to 100; the points are listed above the next question.
  pane.type("a");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station interval >"}));
  pane.typeLine("50");
  ASSERT_TRUE(pane.waitForRows(1, {"", "Input first station >"}));
  pane.typeLine("0");
  ASSERT_TRUE(pane.waitForRows(3, {"", "Input last station >"}));
  pane.typeLine("100");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station interval > 50", "", "Input first station > 0", "",
                                   "Input last station > 100", "", "6  0+00.00\\Lt5.00", "7  0+50.00\\Lt5.00",
                                   "8  1+00.00\\Lt5.00", "9  1+00.00\\Lt5.00", "", "Input first station >"}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));

  // O: one station, then an empty answer.
  pane.type("o");
  ASSERT_TRUE(pane.waitForRows(0, {"", "Input station >"}));
  pane.typeLine("150");
  ASSERT_TRUE(pane.waitForRows(0, {"", "Input station > 150", "10  1+50.00\\Lt5.00", "", "Input station >"}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::string points = readBytes(job.coordinates());
  EXPECT_EQ(points.size(), 38 + 45u * 10);
  EXPECT_EQ(testing_support::int32At(points, 30), 10);

  // G: the Roadline file; its lines are shown as they are written.
  std::size_t menus = countOf(pane.raw(), menuEnd);
  pane.type("g");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter Roadline file name >"}));
  pane.typeLine("road.rl");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, menus + 1));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::vector<std::string> roadline = {"15=ROAD.RL",  "80=0.000",   "37=1000.000", "38=1000.000",
                                             "80=100.000",  "37=1000.000", "38=1100.000", "80=300.000",
                                             "37=1000.000", "38=1300.000"};
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RL")), crlf(roadline));
  EXPECT_NE(pane.raw().find("road.rl\r\n\r\n\r\n" + crlf(roadline)), std::string::npos);

  // T then R: the TDS menu ignores a cursor key; the road design export
  // stops with the bell at its starting point until a key is pressed.
  pane.type("t");
  ASSERT_TRUE(pane.waitForRows(0, {"MENU", "", "P - Create a TDS point list", "R - Create a TDS road file",
                                   "E - Exit to main menu", "", "Pick menu item"}));
  pane.press("Left");
  ASSERT_TRUE(pane.waitForRaw("R - Create a TDS road file", 2));
  pane.type("r");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter road design file name >"}));
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForRows(0, {"TDS road design: ROAD.RD5", "", "Starting point:", "11  0+00.00\\Rt0.00", "",
                                   "Record this starting point number.", "Press any key to continue."}));
  EXPECT_TRUE(pane.bellRang());
  pane.forgetBell();
  menus = countOf(pane.raw(), menuEnd);
  pane.type(" ");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, menus + 1));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::string plus(50, '+');
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RD5")),
            crlf({"HR" + plus, "HL,90.00000,100", "HL,90.00000,200", "VR" + plus, "VG,400,1", "VC,200,1,-1",
                  "XR" + plus, "RT,0,0,TDS_RT", "XL" + plus, "LT,0,0,TDS_LT", "WR" + plus, "WL" + plus}));

  // E: a cleared screen, the shell's status line at the top, the terminal back.
  pane.type("E");
  ASSERT_TRUE(pane.waitForRows(0, {"routegen status 0", shellPrompt}));
  expectTerminalGivenBack(pane, job);
}

TEST(TerminalSession, AFatalDataErrorLeavesItsScreenAndAWorkingShell) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  job.writeText("ROAD.SEQ", "Baseline. 1 2 4\n");  // point 4 is an empty record
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForLine("Input first line of sequence file. >"));
  pane.typeLine("1");
  ASSERT_TRUE(pane.waitForLine("Input last line of sequence file. >"));
  pane.typeLine("");
  ASSERT_TRUE(pane.waitForLine("Enter PVI file name >"));
  pane.typeLine("road");
  for (const char* question : {"Enter first new point number >", "Input station of point #1 >",
                               "Input horizontal offset >", "Input vertical offset >"}) {
    ASSERT_TRUE(pane.waitForRows(0, {question}));
    pane.press("Enter");
  }
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  pane.type("A");
  ASSERT_TRUE(pane.waitForLine("Input station interval >"));
  pane.typeLine("50");
  ASSERT_TRUE(pane.waitForLine("Input first station >"));
  pane.typeLine("0");
  ASSERT_TRUE(pane.waitForLine("Input last station >"));
  pane.typeLine("1000");
  ASSERT_TRUE(pane.waitForRows(0, {"ERROR!", "", " 4 is an unused point.", "routegen status 1", shellPrompt}));
  EXPECT_TRUE(pane.bellRang());
  expectTerminalGivenBack(pane, job);
  // The points of the first tangent were stored before the stop.
  EXPECT_EQ(testing_support::int32At(readBytes(job.coordinates()), 30), 9);
}

TEST(TerminalSession, CtrlCEndsAtOnceWithStatus130AndGivesTheTerminalBack) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForLine("Input first line of sequence file. >"));
  pane.type("12");
  ASSERT_TRUE(pane.waitForRows(2, {"12"}));
  pane.press("C-c");
  // The shell's status line may follow the typed answer on its screen line.
  ASSERT_TRUE(pane.waitUntil(
      [](const auto& lines) {
        const std::string ended = "routegen status 130";
        const auto status = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
          return line.size() >= ended.size() && line.compare(line.size() - ended.size(), ended.size(), ended) == 0;
        });
        return status != lines.end() && status + 1 != lines.end() && status[1] == shellPrompt;
      },
      "the status line and the shell prompt below it"));
  expectTerminalGivenBack(pane, job);
}

}  // namespace
