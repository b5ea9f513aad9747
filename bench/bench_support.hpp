// Pieces shared by the benchmarks: a console that writes its screen to a file,
// raw coordinate records, timing, and the frame of a benchmark run.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/console/console.hpp"
#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

extern "C" char** environ;

namespace bench {

// A console that writes what it shows to a file and has no keyboard.
class FileConsole : public console::Console {
 public:
  explicit FileConsole(std::FILE* file) : file_(file) {}
  void clearScreen() override { std::fputc('\f', file_); }
  void showLine(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
  }
  void showText(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), file_); }
  void placeCursor(int, int) override {}
  void soundBell() override { std::fputc('\a', file_); }
  std::string askLine(std::string_view, bool) override { throw console::Stop{2, false, false, {"no input"}}; }
  console::Key waitForKey() override { throw console::Stop{2, false, false, {"no input"}}; }
  bool pauseUnlessKey(double) override { return false; }

 private:
  std::FILE* file_;
};

inline void put(std::string& out, const void* value, std::size_t size) {
  out.append(static_cast<const char*>(value), size);  // little-endian machine
}

// One 45-byte record with the description "BASE".
inline std::string record(std::int32_t number, double northing, double easting) {
  std::string out;
  put(out, &number, 4);
  put(out, &northing, 8);
  put(out, &easting, 8);
  double elevation = routegen::noElevation;
  put(out, &elevation, 8);
  std::string description = "BASE";
  description += '\0';
  description.resize(16, ' ');
  description += '\0';
  return out + description;
}

// The 38-byte header: 30 lead bytes, last and first point numbers.
inline std::string header(std::int32_t last, std::int32_t first) {
  std::string bytes(30, '#');
  put(bytes, &last, 4);
  put(bytes, &first, 4);
  return bytes;
}

inline bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program words[0] with the other words, in the folder (empty: this
// one), standard input from the file input (empty: /dev/null) and standard
// output to the file output; the wall time of the whole process, or -1 when
// it did not start or did not end with status 0.
inline double timeProcess(std::vector<std::string> words, const std::string& folder, const std::string& input,
                          const std::string& output) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                   waitpid(pid, &status, 0) == pid;
  const double seconds = secondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d (output in %s)\n", argv[0], WEXITSTATUS(status), output.c_str());
    return -1;
  }
  return seconds;
}

// The best (shortest) of three runs of each of two timings; both -1 when a
// run failed.
struct BestTimes {
  double first = -1;
  double second = -1;
};

// The runs alternate, so that neither timing profits from a warmer file system.
inline BestTimes bestOfThree(const std::function<double()>& first, const std::function<double()>& second) {
  BestTimes best;
  for (int run = 0; run < 3; ++run) {
    const double a = first(), b = second();
    if (a <= 0 || b <= 0) return {};
    best.first = run == 0 ? a : std::min(best.first, a);
    best.second = run == 0 ? b : std::min(best.second, b);
  }
  return best;
}

// Measures in a fresh temporary folder (removed afterwards) and has the best
// times reported. Returns the exit status: 1 when a run failed or stopped.
inline int runInTempFolder(const char* name, const std::function<BestTimes(const std::string& folder)>& measure,
                           const std::function<void(const BestTimes&)>& report) {
  std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(folder.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  int status = 0;
  try {
    const BestTimes best = measure(folder);
    if (best.first <= 0 || best.second <= 0) {
      std::fprintf(stderr, "benchmark run failed\n");
      status = 1;
    } else {
      report(best);
    }
  } catch (const console::Stop& stop) {
    std::fprintf(stderr, "stopped: %s\n", stop.lines.empty() ? "" : stop.lines.front().c_str());
    status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}

}  // namespace bench
