// ROUTEGEN's coordinate file under faults from outside: another program
// removing or cutting the file while the program waits at a question or
// stakes a long A run, a file-size limit, a full disk and a read-only file.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/job.hpp"
#include "e2e/live_run.hpp"

namespace {

using e2e::Job;
using e2e::LiveRun;
using testing_support::int32At;
using testing_support::readBytes;

const std::string removedOrCut = "ROAD.cr5 was removed or cut short by another program.\n";

std::size_t sizeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

bool wholeRecords(const std::string& bytes) { return bytes.size() >= 38 && (bytes.size() - 38) % 45 == 0; }

std::string screenEnd(const std::string& screen) { return screen.substr(screen.size() - std::min<std::size_t>(screen.size(), 400)); }

// What another program does to the coordinate file.
struct Change {
  const char* what;
  std::function<void(const std::string& path)> apply;
};

const std::vector<Change> changes = {
    {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
    {"cut to its header", [](const std::string& path) { std::filesystem::resize_file(path, 38); }},
    {"cut into its records", [](const std::string& path) { std::filesystem::resize_file(path, sizeOf(path) - 100); }},
};

// Changed while the program waits at a question: noticed at the end of the
// command at the latest, the program then stops with status 1.
TEST(FileFaults, TheFileRemovedOrCutWhileTheProgramWaitsIsNoticed) {
  struct Wait { const char* where; std::string before; std::string prompt; std::string after; };
  const std::vector<Wait> waits = {
      {"at the station question", e2e::startToMenu + "O", "Input station > ", "10\n\nE"},
      {"at the main menu", e2e::startToMenu, "Pick menu item.\n", "E"},
      {"at the interval question", e2e::startToMenu + "A", "Input station interval > ", "10\n0\n50\n\nE"},
  };
  for (const Wait& wait : waits) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + " " + wait.where);
      Job job;
      job.writeStraightRoad();
      LiveRun run(job.folder.path());
      run.type(wait.before);
      ASSERT_TRUE(run.waitForScreen(wait.prompt)) << screenEnd(run.screen());
      change.apply(job.coordinates());
      run.type(wait.after);
      EXPECT_EQ(run.finish(), 1) << screenEnd(run.screen());
      const std::string screen = run.screen();
      EXPECT_EQ(screen.substr(screen.size() - std::min(screen.size(), removedOrCut.size())), removedOrCut);
    }
  }
}

// A 100 km tangent due east, staked every 0.05 m: two million points, far
// more than the program writes in the second within which it must notice.
TEST(FileFaults, TheFileRemovedOrCutDuringALongARunIsNoticed) {
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Job job;
    job.writePoints({{1, 1000, 1000, 100, "START"}, {2, 1000, 101000, 0, "END"}});
    job.writeText("ROAD.SEQ", "Baseline. 1 2\n");
    job.writeText("ROAD.PVI", "0,100,0\n200000,110,0\n");
    LiveRun run(job.folder.path());
    run.type(e2e::startToMenu + "A0.05\n0\n100000\n\nE");
    const std::string path = job.coordinates();
    ASSERT_TRUE(run.waitUntil([&] { return sizeOf(path) > 38 + 45 * 5000; })) << screenEnd(run.screen());
    change.apply(path);
    EXPECT_EQ(run.finish(), 1) << screenEnd(run.screen());
    const std::string screen = run.screen();
    EXPECT_NE(screen.find(removedOrCut), std::string::npos) << screenEnd(screen);
    EXPECT_EQ(screen.find("1000+00.00\\Rt0.00"), std::string::npos) << "the run went on to its last station";
  }
}

// A file-size limit in the middle of a record: the write comes back short,
// the next part fails with EFBIG, and the file is cut back to its whole
// records before the stop. At a record boundary the write fails at once
// (SIGXFSZ is ignored: no death by the signal).
TEST(FileFaults, AFileSizeLimitStopsTheRunWithWholeRecords) {
  constexpr std::size_t wholeBeforeLimit = 12;
  for (rlim_t intoRecord : {20, 0}) {
    SCOPED_TRACE("limit " + std::to_string(intoRecord) + " bytes into a record");
    Job job;
    job.writeStraightRoad();
    LiveRun run(job.folder.path(), [intoRecord] {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 38 + 45 * wholeBeforeLimit + intoRecord;
      return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    run.type(e2e::startToMenu + "A10\n0\n300\n\nE");
    ASSERT_EQ(run.finish(), 1) << screenEnd(run.screen());
    const std::string end = screenEnd(run.screen());
    EXPECT_EQ(end.substr(end.rfind("12  ")), "12  0+60.00\\Rt0.00\nCannot write ROAD.cr5: File too large\n");
    const std::string after = readBytes(job.coordinates());
    EXPECT_EQ(after.size(), 38 + 45 * wholeBeforeLimit);
    EXPECT_EQ(int32At(after, 30), 13);  // raised before the write that failed: it covers the records
    e2e::expectTheNextSessionToGoOnWithoutAGap(job.folder.path());
  }
}

// The test process's own mount namespace, so that a small file system can be
// mounted for it alone; false where that is not allowed.
bool privateMounts() {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk that fills up during a long A run (a tmpfs of 32 kB): the record
// that does not fit is cut back, the file holds only whole records.
TEST(FileFaults, AFullDiskStopsTheRunWithWholeRecords) {
  testing_support::TempFolder outside;
  const std::string disk = outside.file("disk");
  std::filesystem::create_directory(disk);
  if (!privateMounts() || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=32k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string path = disk + "/ROAD.cr5";
  testing_support::writeDirectFile(path, 1, 5, {{1, 1000, 1000, 100, "START"}, {2, 1000, 101000, 0, "END"}});
  testing_support::writeTextFile(disk + "/ROAD.SEQ", "Baseline. 1 2\n");
  testing_support::writeTextFile(disk + "/ROAD.PVI", "0,100,0\n200000,110,0\n");
  const auto run = testing_support::runProgram(ROUTEGEN_BINARY, disk, e2e::startToMenu + "A1\n0\n100000\n\nE");
  EXPECT_EQ(run.status, 1) << screenEnd(run.output);
  EXPECT_NE(run.output.find("Cannot write ROAD.cr5: No space left on device\n"), std::string::npos)
      << screenEnd(run.output);
  const std::string after = readBytes(path);
  EXPECT_TRUE(wholeRecords(after)) << "file length " << after.size();
  EXPECT_GE(int32At(after, 30), static_cast<std::int32_t>((after.size() - 38) / 45));

  // A retry on the still full disk fails as well and raises the header no further.
  const auto retry = testing_support::runProgram(ROUTEGEN_BINARY, disk, e2e::startToMenu + "O10\n\nE");
  EXPECT_EQ(retry.status, 1) << screenEnd(retry.output);
  EXPECT_EQ(readBytes(path), after);
  // With room again, the next session goes on where the records end.
  ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT, "size=64k"), 0) << std::strerror(errno);
  e2e::expectTheNextSessionToGoOnWithoutAGap(disk);
}

// Read-only: as root, permissions do not refuse, so the child gets a
// read-only view of the job folder of its own.
TEST(FileFaults, AReadOnlyCoordinateFileIsRefusedWithTheSystemsReason) {
  Job job;
  job.writeStraightRoad();
  const std::string folder = job.folder.path();
  chmod(job.coordinates().c_str(), 0444);
  const bool root = geteuid() == 0;
  LiveRun run(folder, [root, folder] {
    if (!root) return true;
    return privateMounts() && mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  });
  run.type("road\n\n");
  const int status = run.finish();
  if (status == e2e::notPrepared) GTEST_SKIP() << "no read-only view of the folder can be made here";
  EXPECT_EQ(status, 0);
  const std::string reason = root ? "Read-only file system" : "Permission denied";
  EXPECT_NE(run.screen().find("\aROAD.cr5 cannot be opened for reading and writing: " + reason + "\n\nEnter COGO file name >"),
            std::string::npos)
      << run.screen();
}

}  // namespace
