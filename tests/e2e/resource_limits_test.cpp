// ROUTEGEN under limits set on it from outside: an export whose file cannot
// be written whole (a file-size limit) keeps the old file and leaves no
// temporary file behind; input files of tens of megabytes, or one line that
// long, are read in the memory a small job takes, with the same results.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::readBytes;
using testing_support::writeBytes;

struct LimitedRun {
  int status = -1;
  std::string screen;
  long peakKilobytes = -1;  // VmHWM while the program waited for the script's last byte
};

long peakKilobytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void childSetUp(int in, int out, const std::string& folder, rlim_t fileSizeLimit) {
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(folder.c_str()) != 0) _exit(126);
  if (fileSizeLimit != RLIM_INFINITY) {
    // A write past the limit then fails with EFBIG instead of killing the program.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  signal(SIGPIPE, SIG_DFL);
  close_range(3, ~0U, 0);
  execl(ROUTEGEN_BINARY, ROUTEGEN_BINARY, static_cast<char*>(nullptr));
  _exit(127);
}

// Runs ROUTEGEN in the folder, the script on a pipe and the screen read from
// a pipe (a file-size limit applies to files only). The script's last byte
// waits until the screen has reached waitForScreen bytes; the peak memory is
// read then.
LimitedRun runRoutegen(const std::string& folder, const std::string& script, rlim_t fileSizeLimit,
                       std::size_t waitForScreen = 0) {
  // A program that ends before it has read the whole script must not end the
  // test with it: the write then fails instead.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) childSetUp(in[0], out[1], folder, fileSizeLimit);
  close(in[0]);
  close(out[1]);
  LimitedRun run;
  const std::string lastByte = script.substr(script.size() - 1);
  if (write(in[1], script.data(), script.size() - 1) < 0) ADD_FAILURE() << "script not written";
  bool lastSent = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (char buffer[65536];;) {
    if (!lastSent && run.screen.size() >= waitForScreen) {
      run.peakKilobytes = peakKilobytesOf(pid);
      lastSent = write(in[1], lastByte.data(), 1) == 1;
      close(in[1]);
    }
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, 100) < 0 || std::chrono::steady_clock::now() > deadline) break;
    if (ready.revents == 0) continue;
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.screen.append(buffer, static_cast<std::size_t>(n));
  }
  if (!lastSent) close(in[1]);
  close(out[0]);
  kill(pid, SIGKILL);  // only if it is still there at the deadline
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The straight road with a superelevation file for both sides.
void writeRoad(Job& job) {
  job.writeStraightRoad();
  job.writeText("ROAD.SUP", "0,-0.02,1\n1000,-0.04,1\n0,-0.02,-1\n1000,-0.04,-1\n");
}

// ---------------------------------------------------------------- exports

std::size_t sizeOf(const std::string& path) { return std::filesystem::file_size(path); }

struct Export {
  const char* what;
  std::string keys;  // from the main menu, the overwrite question answered "Y"
  std::string file;
  long recordsBeforeTheLimit;  // the limit: the coordinate file's size and this many records more
  std::string failure;
};

// The file-size limit stops each export partway: the Roadline and the road
// design at their own file, the point list at its second new point, so that
// the stop unwinds through an export file half made.
TEST(FailedExport, KeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::vector<Export> exports = {
      {"Roadline", "Groad.rl\nY", "ROAD.RL", -5, "Cannot write ROAD.RL: File too large"},
      {"road design", "TRroad\nY ", "ROAD.RD5", 1, "Cannot write ROAD.RD5: File too large"},
      {"point list", "TProad\nY", "ROAD.PL5", 1, "Cannot write ROAD.cr5: File too large"},
  };
  const std::string old = "OLD FILE\r\n";
  for (const Export& e : exports) {
    SCOPED_TRACE(e.what);
    Job job;
    writeRoad(job);
    writeBytes(job.folder.file(e.file), old);
    const std::set<std::string> names = namesIn(job.folder.path());
    const rlim_t limit = sizeOf(job.coordinates()) + 45 * e.recordsBeforeTheLimit;

    const LimitedRun failed = runRoutegen(job.folder.path(), e2e::startToMenu + e.keys + "E", limit);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.screen.substr(failed.screen.rfind('\n', failed.screen.size() - 2) + 1), e.failure + "\n");
    EXPECT_EQ(readBytes(job.folder.file(e.file)), old);
    EXPECT_EQ(namesIn(job.folder.path()), names);

    // Without the limit the same keys replace the file.
    const LimitedRun done = runRoutegen(job.folder.path(), e2e::startToMenu + e.keys + "E", RLIM_INFINITY);
    EXPECT_EQ(done.status, 0) << done.screen;
    EXPECT_NE(readBytes(job.folder.file(e.file)), old);
    EXPECT_EQ(namesIn(job.folder.path()), names);
  }
}

// ---------------------------------------------------------------- memory

constexpr std::size_t bigSize = 40u << 20;

// Writes head, then bigSize bytes of filler, then tail, a megabyte at a time.
void writeBig(const std::string& path, const std::string& head, const std::string& filler,
              const std::string& tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  std::string block;
  while (block.size() < (1u << 20)) block += filler;
  for (std::size_t written = 0; written < bigSize; written += block.size()) out << block;
  out << tail;
}

struct BigInput {
  const char* what;
  const char* file;
  std::string head, filler, tail;
};

// Each big file gives the road the small one gives it: the same screen and
// the same point stored.
TEST(BigInputFiles, AreReadInTheMemoryOfASmallJobWithTheSameResults) {
  const std::vector<BigInput> inputs = {
      {"a sequence file of a million lines", "ROAD.SEQ", "Baseline. 1 2 3\r\n", ". 7 8 -9 10 11  @ not chosen\r\n", ""},
      {"a chosen sequence line of 40 MB", "ROAD.SEQ", "Baseline. 1 2", "        ", " 3\r\n"},
      {"a PVI line of 40 MB of blanks", "ROAD.PVI", "0,100,0\r\n", "    ", "1000,110,0\r\n"},
      {"a PVI item of 40 MB of digits", "ROAD.PVI", "0,100,0\r\n1000,110,0.", "0000", "\r\n"},
      {"a superelevation line of 40 MB", "ROAD.SUP", "0,-0.02,1\r\n", "  ",
       "1000,-0.04,1\r\n0,-0.02,-1\r\n1000,-0.04,-1\r\n"},
  };
  // Start-up with superelevation on the right, a point at station 150, "E".
  const std::string script = "road\n1\n\nroad\n\n\n5\nS\nO150\n\nE";
  Job reference;
  writeRoad(reference);
  const LimitedRun expected = runRoutegen(reference.folder.path(), script, RLIM_INFINITY);
  ASSERT_EQ(expected.status, 0) << expected.screen;
  // Point 6 at 5 right of station 150: the profile's 101.5 and a 2.3% fall.
  ASSERT_NEAR(testing_support::doubleAt(readBytes(reference.coordinates()), 38 + 45 * 5 + 20), 101.385, 1e-9);
  // The screen up to the main menu that waits for the last key.
  const std::string menuEnd = "Pick menu item.\n";
  const std::size_t beforeLastKey = expected.screen.rfind(menuEnd) + menuEnd.size();
  Job small;
  writeRoad(small);
  const long smallPeak = runRoutegen(small.folder.path(), script, RLIM_INFINITY, beforeLastKey).peakKilobytes;
  ASSERT_GT(smallPeak, 0);
  for (const BigInput& input : inputs) {
    SCOPED_TRACE(input.what);
    Job job;
    writeRoad(job);
    writeBig(job.folder.file(input.file), input.head, input.filler, input.tail);
    const LimitedRun run = runRoutegen(job.folder.path(), script, RLIM_INFINITY, beforeLastKey);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, expected.screen);
    EXPECT_EQ(readBytes(job.coordinates()), readBytes(reference.coordinates())) << "the stored point differs";
    EXPECT_LT(run.peakKilobytes, smallPeak + 8192)
        << "peak " << run.peakKilobytes << " kB against " << smallPeak << " kB for the small job";
    std::printf("%s: peak %ld kB (small job %ld kB)\n", input.what, run.peakKilobytes, smallPeak);
  }
}

}  // namespace
