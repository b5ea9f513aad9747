// ROUTEGEN killed with SIGKILL in the middle of a long A run: the coordinate
// file holds only whole records, each where its number puts it, and the
// header's last point number covers every one of them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "e2e/job.hpp"

namespace {

using e2e::Job;
using testing_support::doubleAt;
using testing_support::int32At;
using testing_support::readBytes;

// Starts ROUTEGEN in folder reading the script file, its screen thrown away.
pid_t startRoutegen(const std::string& folder, const std::string& scriptFile) {
  const int screen = open("/dev/null", O_WRONLY);
  const pid_t pid = e2e::startProgram(ROUTEGEN_BINARY, folder, scriptFile, screen, "/dev/null");
  close(screen);
  return pid;
}

std::size_t sizeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

constexpr std::size_t recordsBefore = 5;

// A 100000-long tangent due east staked every 1: about 100000 new points, the
// point of station s numbered 6 + s at E 1000 + s. The kill comes as soon as
// the file has grown past killAfter new records. A kill that lands while the
// kernel copies a record that crosses a 4096-byte page boundary can leave the
// file cut at that boundary (the write is abandoned between its two pages),
// so the kill points are chosen where neither the record that crosses the
// mark nor the forty after it cross a page.
TEST(Crash, KilledInALongARunLeavesOnlyWholeRecordsCoveredByTheHeader) {
  for (std::size_t killAfter : {1u, 5002u, 40000u, 90017u}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " new records");
    Job job;
    job.writePoints({{1, 1000, 1000, 100, "START"}, {2, 1000, 101000, 0, "END"}}, recordsBefore);
    job.writeText("ROAD.SEQ", "Baseline. 1 2\n");
    job.writeText("ROAD.PVI", "0,100,0\n200000,110,0\n");
    testing_support::TempFolder io;
    testing_support::writeBytes(io.file("script"), e2e::startToMenu + "A1\n0\n100000\n\nE");
    const std::string before = readBytes(job.coordinates());

    const pid_t pid = startRoutegen(job.folder.path(), io.file("script"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    bool ended = false;
    while (sizeOf(job.coordinates()) < 38 + 45 * (recordsBefore + killAfter) &&
           std::chrono::steady_clock::now() < deadline)
      if (waitpid(pid, &status, WNOHANG) == pid) { ended = true; break; }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the A run ended before the kill";

    const std::string after = readBytes(job.coordinates());
    ASSERT_EQ((after.size() - 38) % 45, 0u) << "file length " << after.size();
    const std::size_t records = (after.size() - 38) / 45;
    EXPECT_GE(records, recordsBefore + killAfter);
    EXPECT_EQ(after.substr(0, 30), before.substr(0, 30));
    EXPECT_EQ(after.substr(34, 4), before.substr(34, 4));
    EXPECT_EQ(after.substr(38, before.size() - 38), before.substr(38)) << "the records there before changed";
    EXPECT_GE(int32At(after, 30), static_cast<std::int32_t>(records)) << "the last point number misses records";
    for (std::size_t k = recordsBefore; k < records; ++k) {
      const std::size_t at = 38 + 45 * k;
      ASSERT_EQ(int32At(after, at), static_cast<std::int32_t>(k + 1)) << "record " << k;
      ASSERT_NEAR(doubleAt(after, at + 12), 1000.0 + static_cast<double>(k - recordsBefore), 1e-6) << "record " << k;
    }
    e2e::expectTheNextSessionToGoOnWithoutAGap(job.folder.path());
  }
}

// What such a kill can leave: the last record cut at a page boundary, the
// header already on its number. The next run's point takes that number and
// is written over the cut record; a point numbered beyond it completes the
// cut record as an empty one first. Either way the file again holds only
// whole records and no damaged point.
TEST(Crash, ARecordCutByAKillIsWrittenOverByTheNextRun) {
  struct Case { const char* nextNumber; std::int32_t record6; std::int32_t last; };
  for (const Case& c : {Case{"", 6, 6}, Case{"7", -1, 7}}) {
    SCOPED_TRACE(std::string("next point number \"") + c.nextNumber + "\"");
    Job job;
    job.writeStraightRoad();
    job.writePoints({{1, 1000, 1000, 100, "START"}, {2, 1000, 1100, 0, "AP"}, {3, 1000, 1300, 0, "END"},
                     {6, 1000, 1050, 100.5, "CUT"}},
                    6);
    const std::string whole = readBytes(job.coordinates());
    testing_support::writeBytes(job.coordinates(), whole.substr(0, whole.size() - 30));
    const auto result = job.run("road\n1\n\nroad\n" + std::string(c.nextNumber) + "\n\n\n\nO10\n\nE");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string after = readBytes(job.coordinates());
    ASSERT_EQ(after.size(), 38 + 45u * static_cast<std::size_t>(c.last));
    EXPECT_EQ(int32At(after, 38 + 45 * 5), c.record6);
    if (c.record6 == -1) {
      EXPECT_EQ(after.substr(38 + 45 * 5, 45), testing_support::recordBytes({-1, 0, 0, -9999, std::string(16, ' ')}));
    }
    EXPECT_EQ(int32At(after, 38 + 45 * (c.last - 1)), c.last);
    EXPECT_NEAR(doubleAt(after, 38 + 45 * (c.last - 1) + 12), 1010.0, 1e-9);
    EXPECT_EQ(int32At(after, 30), c.last);
  }
}

}  // namespace
