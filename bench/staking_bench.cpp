// Staking speed as the surveyor sees it: the real routegen, started on a fresh
// job with its answers in a script on standard input and its screen going to a
// file, stakes 100,000 points at interval 0.5 along a 50 km tangent into a
// direct-mode coordinate file. Timed from outside, whole process, against a
// bare loop of the writes the job must make (per point one pwrite of the
// header's last point number and one of the record). Prints the best times
// and the median ratio of paired runs; the staking should cost at most 1.2
// times the bare writes.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"

extern char** environ;

namespace {

constexpr int pointCount = 100000;
constexpr double tangentLength = 50000.0;

// Direct mode, points 1 and 2: the ends of a tangent due north; a profile of
// three PVIs with one vertical curve.
bool writeJob(const std::string& folder) {
  const std::string points = bench::header(2, 1) + bench::record(1, 10000.0, 5000.0) +
                             bench::record(2, 10000.0 + tangentLength, 5000.0);
  return bench::writeFile(folder + "/STAKE.cr5", points) &&
         bench::writeFile(folder + "/STAKE.SEQ", "Baseline. 1 2\r\n") &&
         bench::writeFile(folder + "/STAKE.PVI", "0,100,0\r\n25000,150,400\r\n50000,120,0\r\n");
}

// Start-up answers (coordinate file, sequence lines 1 to 1, PVI file, first
// new point 3, start station 0, offset 5 right, no vertical offset), then "A"
// at 0.5 from 0 to the 100,000th station, and "E".
std::string script() {
  return "STAKE\n1\n1\nSTAKE\n3\n0\n5\n\nA0.5\n0\n" + std::to_string((pointCount - 1) * 0.5) + "\n\nE";
}

// Runs routegen in the folder, standard input from the script file and
// standard output to a file; returns the wall time of the whole process.
double timeRoutegen(const std::string& folder) {
  if (!writeJob(folder) || !bench::writeFile(folder + "/script.txt", script())) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (folder + "/script.txt").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (folder + "/screen.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  char* argv[] = {const_cast<char*>(ROUTEGEN_BINARY), nullptr};
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, ROUTEGEN_BINARY, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  double seconds = bench::secondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "routegen ended with status %d (screen in %s/screen.txt)\n", WEXITSTATUS(status), folder.c_str());
    return -1;
  }
  auto size = std::filesystem::file_size(folder + "/STAKE.cr5");
  if (size != 38 + 45 * static_cast<std::uintmax_t>(2 + pointCount)) {
    std::fprintf(stderr, "routegen staked %ju records, expected %d\n", (size - 38) / 45 - 2, pointCount);
    return -1;
  }
  return seconds;
}

double timeBareWrites(const std::string& folder) {
  if (!writeJob(folder)) return -1;
  int fd = open((folder + "/STAKE.cr5").c_str(), O_RDWR);
  if (fd < 0) return -1;
  std::string bytes = bench::record(3, 10000.0, 5005.0);
  auto start = std::chrono::steady_clock::now();
  for (std::int32_t i = 0; i < pointCount; ++i) {
    std::int32_t number = 3 + i;
    std::memcpy(bytes.data(), &number, 4);
    if (pwrite(fd, &number, 4, 30) != 4) return -1;
    if (pwrite(fd, bytes.data(), bytes.size(), 38 + 45 * static_cast<off_t>(number - 1)) != 45) return -1;
  }
  double seconds = bench::secondsSince(start);
  close(fd);
  return seconds;
}

// The runs are paired (bare writes, then routegen) and alternate, so that
// neither timing profits from a warmer file system; the ratio of each pair
// is taken, and their median reported with the best times.
constexpr int pairedRuns = 15;

}  // namespace

int main() {
  std::vector<double> ratios;
  return bench::runInTempFolder(
      "staking-bench",
      [&](const std::string& folder) {
        bench::BestTimes best;
        for (int run = 0; run < pairedRuns; ++run) {
          const double bare = timeBareWrites(folder), staked = timeRoutegen(folder);
          if (bare <= 0 || staked <= 0) return bench::BestTimes{};
          best.first = run == 0 ? bare : std::min(best.first, bare);
          best.second = run == 0 ? staked : std::min(best.second, staked);
          ratios.push_back(staked / bare);
        }
        return best;
      },
      [&](const bench::BestTimes& best) {
        std::sort(ratios.begin(), ratios.end());
        std::printf("routegen staking %d points, whole process: %.3f s (best of %d)\n", pointCount, best.second,
                    pairedRuns);
        std::printf("bare writes (2 pwrites per point): %.3f s (best of %d)\n", best.first, pairedRuns);
        std::printf("ratio: %.2f median of %d paired runs, %.2f best to best (target at most 1.2)\n",
                    ratios[ratios.size() / 2], pairedRuns, best.second / best.first);
      });
}
