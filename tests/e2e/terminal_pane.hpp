// A terminal for end-to-end tests: a tmux pane on a private server, into
// which keys are typed and whose screen, raw output and bell can be read.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/coordinate_fixture.hpp"

extern char** environ;

namespace e2e {

using testing_support::readBytes;

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a command (searched in PATH) without a shell; standard output is
// collected, standard error is dropped. tmux is started outside any tmux the
// tests themselves may run in.
inline CommandResult runCommand(const std::vector<std::string>& arguments) {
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

inline bool tmuxInstalled() { return runCommand({"tmux", "-V"}).status == 0; }

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

inline const char* const shellPrompt = "rg-shell>";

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

}  // namespace e2e
