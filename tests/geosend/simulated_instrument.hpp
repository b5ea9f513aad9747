// Runs build/geosim beside a test: a simulated instrument on a
// pseudo-terminal whose files live in a folder of the test, and whose log
// gives every byte GEOSEND sent with the time it arrived.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.hpp"

namespace geosend_testing {

struct WireByte {
  double time;  // seconds since the simulator started
  char byte;
};

// Reads a file whole; empty when it cannot be read.
inline std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SimulatedInstrument {
 public:
  // Starts geosim on folder/instrument (created) with the extra options.
  explicit SimulatedInstrument(const std::string& folder, const std::vector<std::string>& options = {})
      : files_(folder + "/instrument"), log_(folder + "/wire.log") {
    std::filesystem::create_directories(files_);
    std::vector<std::string> arguments = {GEOSIM_BINARY, "--dir", files_, "--log", log_, "--timeout", "90"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("pipe");
    std::string messages = folder + "/geosim.err";
    pid_ = fork();
    if (pid_ == 0) {
      int err = open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      dup2(output[1], 1);
      close(output[0]);
      close(output[1]);
      std::vector<char*> argv;
      for (auto& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(output[1]);
    device_ = firstLine(output[0]);
    close(output[0]);
    if (device_.empty()) throw std::runtime_error("geosim printed no device");
  }
  ~SimulatedInstrument() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  SimulatedInstrument(const SimulatedInstrument&) = delete;
  SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

  const std::string& device() const { return device_; }
  std::string file(const std::string& name) const { return files_ + "/" + name; }

  // Waits for the simulator to end by itself; its exit status, or -1 when it
  // had to be killed.
  int finish(double timeoutSeconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  // Everything GEOSEND sent, in order, with the arrival times.
  std::vector<WireByte> received() const {
    std::vector<WireByte> bytes;
    std::istringstream log(contentsOf(log_));
    char direction = 0;
    double time = 0;
    int value = 0;
    while (log >> direction >> time >> value) {
      if (direction == 'R') bytes.push_back({time, static_cast<char>(value)});
    }
    return bytes;
  }
  std::string receivedBytes() const {
    std::string text;
    for (const WireByte& b : received()) text += b.byte;
    return text;
  }

 private:
  static std::string firstLine(int fd) {
    std::string line;
    char c = 0;
    for (;;) {
      pollfd entry{fd, POLLIN, 0};
      if (poll(&entry, 1, 5000) <= 0 || read(fd, &c, 1) != 1 || c == '\n') return line;
      line += c;
    }
  }

  std::string files_;
  std::string log_;
  std::string device_;
  pid_t pid_ = -1;
};

// Runs geosend in folder with the script as its standard input and the
// device as its port.
inline testing_support::RunResult runGeosend(const std::string& folder, const std::string& device,
                                             const std::string& input, double timeoutSeconds = 60.0) {
  return testing_support::runProgram(GEOSEND_BINARY, folder, input, timeoutSeconds,
                                     {{"GEOSEND_PORT", device}});
}

}  // namespace geosend_testing
