// A screen that cannot be written - standard output on a full device, or on a
// pipe whose reader has gone - ends the program as a failed file write does:
// status 1 (never a death by SIGPIPE), the reason on standard error, and the
// coordinate file holding whole points only, the last one complete.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::int32At;
using testing_support::readBytes;

// The exit status, 128 + the signal when one ended it; -1 after 30 s (the
// program is then killed).
int statusOf(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ScreenFailure, FullDeviceEndsEitherProgramAtItsFirstQuestion) {
  struct Case { const char* binary; std::string script; };
  for (const Case& c : {Case{ROUTEGEN_BINARY, e2e::startToMenu + "E"}, Case{GEOSEND_BINARY, "ROAD.RL\n"}}) {
    SCOPED_TRACE(c.binary);
    Job job;
    job.writeStraightRoad();
    const std::string before = readBytes(job.coordinates());
    testing_support::writeBytes(job.folder.file("script"), c.script);
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const pid_t pid =
        e2e::startProgram(c.binary, job.folder.path(), job.folder.file("script"), full, job.folder.file("errors"));
    close(full);
    EXPECT_EQ(statusOf(pid), 1);
    EXPECT_EQ(readBytes(job.folder.file("errors")), "Cannot write standard output: No space left on device\n");
    EXPECT_EQ(readBytes(job.coordinates()), before);
  }
}

// A long A run whose screen is read for a while and then no more: the run
// stops at the next write of the screen, after the point being stored is
// complete, and every point shown is in the file.
TEST(ScreenFailure, PipeClosedInALongARunStopsAfterAWholePoint) {
  Job job;
  job.writePoints({{1, 1000, 1000, 100, "START"}, {2, 1000, 101000, 0, "END"}}, 5);
  job.writeText("ROAD.SEQ", "Baseline. 1 2\n");
  job.writeText("ROAD.PVI", "0,100,0\n200000,110,0\n");
  testing_support::writeBytes(job.folder.file("script"), e2e::startToMenu + "A1\n0\n100000\n\nE");
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  const pid_t pid = e2e::startProgram(ROUTEGEN_BINARY, job.folder.path(), job.folder.file("script"), screen[1],
                          job.folder.file("errors"));
  close(screen[1]);
  std::string shown;
  char buffer[4096];
  for (ssize_t got; shown.size() < 300000 && (got = read(screen[0], buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(got));
  close(screen[0]);

  ASSERT_EQ(statusOf(pid), 1);
  EXPECT_EQ(readBytes(job.folder.file("errors")), "Cannot write standard output: Broken pipe\n");
  const std::string after = readBytes(job.coordinates());
  ASSERT_EQ((after.size() - 38) % 45, 0u) << "file length " << after.size();
  const auto records = static_cast<std::int32_t>((after.size() - 38) / 45);
  ASSERT_LT(records, 100005) << "the run went on to its end";
  EXPECT_EQ(int32At(after, 30), records) << "the header's last point number is not the last record";
  EXPECT_EQ(int32At(after, 38 + 45 * static_cast<std::size_t>(records - 1)), records);
  // The last whole line read: "NUMBER  STATION\Rt0.00".
  const std::size_t lastLine = shown.rfind('\n', shown.rfind('\n') - 1) + 1;
  EXPECT_LE(std::stoi(shown.substr(lastLine)), records) << shown.substr(lastLine);
}

}  // namespace
