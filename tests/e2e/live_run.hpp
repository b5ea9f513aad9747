// ROUTEGEN running in a job folder with its standard input and output on
// pipes, so that a test can answer step by step and do something to the job's
// files while the program waits or works. What runs in the child before the
// program starts (a file-size limit, a mount namespace of its own) is the
// test's; a file-size limit does not bind pipes, so the screen always gets
// through.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace e2e {

// The exit status of a child whose preparation failed: the test is skipped.
inline constexpr int notPrepared = 125;

class LiveRun {
 public:
  // prepare runs in the child and returns false when it cannot be done.
  LiveRun(const std::string& folder, const std::function<bool()>& prepare = {}) {
    signal(SIGPIPE, SIG_IGN);  // typing to a program that has ended must not end the test
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(out[1], 2) < 0) _exit(126);
      // Prepared first: the folder is then entered as any mount made there shows it.
      if (prepare && !prepare()) _exit(notPrepared);
      if (chdir(folder.c_str()) != 0) _exit(126);
      signal(SIGPIPE, SIG_DFL);
      close_range(3, ~0U, 0);
      execl(ROUTEGEN_BINARY, ROUTEGEN_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    reader_ = std::thread([this, output = out[0]] { collect(output); });
  }
  ~LiveRun() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      finish(10);
    }
    endInput();
    if (reader_.joinable()) reader_.join();
  }
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  void type(const std::string& text) {
    if (input_ >= 0 && !text.empty()) (void)!write(input_, text.data(), text.size());
  }
  void endInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  // Waits until the screen holds the text (true), or the time is up or the
  // program has ended (false).
  bool waitForScreen(const std::string& text, double seconds = 30) {
    return waitUntil([&] { return screen().find(text) != std::string::npos; }, seconds);
  }
  // Waits until the condition holds while the program runs.
  bool waitUntil(const std::function<bool()>& condition, double seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
      if (ended() || std::chrono::steady_clock::now() > deadline) return condition();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Ends the input and waits for the program's end: its exit status, 128 +
  // signal when killed by one, -1 when still running after the time.
  int finish(double seconds = 60) {
    endInput();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ended()) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (reader_.joinable()) reader_.join();
    return status_;
  }
  std::string screen() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return screen_;
  }

 private:
  // Whether the program has ended; its status is then kept.
  bool ended() {
    int raw = 0;
    if (status_ < 0 && pid_ > 0 && waitpid(pid_, &raw, WNOHANG) == pid_)
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_ >= 0 || pid_ <= 0;
  }

  void collect(int output) {
    char buffer[65536];
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      const std::lock_guard<std::mutex> lock(mutex_);
      screen_.append(buffer, static_cast<std::size_t>(n));
    }
    close(output);
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string screen_;
};

}  // namespace e2e
