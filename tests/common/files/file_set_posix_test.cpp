// A set of files put in place together, killed with SIGKILL after each step
// of its commit in turn (a child process that kills itself there): the
// folder then holds every file old or new, never without one, and the next
// run finishes the new set. Stopped before the commit, it leaves the old files
// and a hidden folder that the next run removes.
#include "common/files/file_set.hpp"
#include "common/files/writer_lock.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

using Folder = std::map<std::string, std::string>;

Folder contentsOf(const std::string& folder) { return testing_support::folderContents(folder); }

const Folder oldJob{{"T.cr5", "old points"}, {"T.SEQ", "old baseline"}, {"NOTES.TXT", "kept"}};
const Folder newJob{{"T.cr5", "new points"}, {"T.SEQ", "new baseline"}, {"T.PVI", "new profile"}, {"NOTES.TXT", "kept"}};

// In a child: the new job's files made and committed; the child kills
// itself after `killAfter` steps of the commit (never, when it is larger
// than their count). Returns how the child ended: the signal, or 0.
int commitInChild(const std::string& folder, int killAfter, bool beforeCommit = false) {
  const pid_t pid = fork();
  if (pid == 0) {
    files::FileSet set(folder, "T");
    for (const char* name : {"T.cr5", "T.SEQ", "T.PVI"}) {
      files::writeWholeFile(set.newFileName(name), newJob.at(name));
    }
    if (beforeCommit) raise(SIGKILL);
    int steps = 0;
    set.commit(files::Existing::replace, [&] {
      if (++steps == killAfter) raise(SIGKILL);
    });
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void writeOldJob(const TempFolder& dir) {
  for (const auto& [name, bytes] : oldJob) writeFile(dir.file(name), bytes);
}

TEST(FileSet, KilledAtAnyStepLeavesEachFileOldOrNewAndTheNextRunFinishesTheNewSet) {
  for (int killAfter = 1;; ++killAfter) {
    SCOPED_TRACE("killed after step " + std::to_string(killAfter));
    TempFolder dir;
    writeOldJob(dir);
    if (commitInChild(dir.path(), killAfter) == 0) {
      // No step was left to kill at: the commit ran to its end.
      EXPECT_EQ(contentsOf(dir.path()), newJob);
      EXPECT_GT(killAfter, 5);
      break;
    }
    for (const auto& [name, bytes] : oldJob) {
      const std::string now = readFile(dir.file(name));
      EXPECT_TRUE(now == bytes || now == newJob.at(name)) << name << " holds \"" << now << "\"";
    }
    // Killed after the hidden folder is gone, nothing is left to finish.
    const auto finished = files::finishInterruptedSets(dir.path());
    ASSERT_LE(finished.size(), 1u);
    if (!finished.empty()) {
      EXPECT_EQ(finished[0].setName, "T");
    }
    EXPECT_EQ(contentsOf(dir.path()), newJob);
    EXPECT_TRUE(files::finishInterruptedSets(dir.path()).empty());
  }
}

TEST(FileSet, KilledBeforeTheCommitLeavesTheOldFilesAndTheNextRunRemovesTheRest) {
  TempFolder dir;
  writeOldJob(dir);
  ASSERT_EQ(commitInChild(dir.path(), 0, true), SIGKILL);
  EXPECT_EQ(contentsOf(dir.path()).size(), oldJob.size() + 2) << "the hidden folder of the new files and its owner";
  EXPECT_TRUE(files::finishInterruptedSets(dir.path()).empty());
  EXPECT_EQ(contentsOf(dir.path()), oldJob);
}

// A set left ready waits while another program writes one of the files it
// replaces (a ROUTEGEN on the old job): nothing in the folder changes, the
// file is named, and a later run finishes the set.
TEST(FileSet, ASetIsNotFinishedOverAFileAnotherProgramWrites) {
  TempFolder dir;
  writeOldJob(dir);
  ASSERT_EQ(commitInChild(dir.path(), 1), SIGKILL);
  {
    const files::WriterLock other(dir.file("T.SEQ"));
    try {
      files::finishInterruptedSets(dir.path());
      ADD_FAILURE() << "the set was finished over a file in use";
    } catch (const files::FileError& refused) {
      EXPECT_EQ(refused.name, dir.file("T.SEQ"));
      EXPECT_EQ(refused.reason, files::inUseByAnother);
    }
    Folder job = contentsOf(dir.path());
    std::erase_if(job, [](const auto& entry) { return entry.first.front() == '.'; });
    EXPECT_EQ(job, oldJob);
  }
  ASSERT_EQ(files::finishInterruptedSets(dir.path()).size(), 1u);
  EXPECT_EQ(contentsOf(dir.path()), newJob);
}

// A set that is still being made belongs to a running program and is left alone.
TEST(FileSet, ARunningSetIsLeftAlone) {
  TempFolder dir;
  writeOldJob(dir);
  files::FileSet set(dir.path(), "T");
  files::writeWholeFile(set.newFileName("T.cr5"), "new points");
  EXPECT_TRUE(files::finishInterruptedSets(dir.path()).empty());
  set.commit(files::Existing::replace);
  Folder expected = oldJob;
  expected["T.cr5"] = "new points";
  EXPECT_EQ(contentsOf(dir.path()), expected);
}

}  // namespace
