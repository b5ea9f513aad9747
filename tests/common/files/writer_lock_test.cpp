// The writers' lock within one process: a second opening of the file stands
// for a second program (an open-file lock on Linux and a handle's lock on
// Windows both keep out every other opening). Runs on both systems.
#include "common/files/writer_lock.hpp"

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/files/staged_file.hpp"
#include "support/run_program.hpp"

#ifdef _WIN32
#include <io.h>
#define OPEN_FOR_UPDATE(name) _open(name, _O_RDWR | _O_BINARY)
#define CLOSE _close
#else
#include <unistd.h>
#define OPEN_FOR_UPDATE(name) ::open(name, O_RDWR)
#define CLOSE ::close
#endif

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Why a second lock on the name was refused, or nothing when it was taken.
std::optional<files::FileError> secondLockRefusal(const std::string& name) {
  try {
    const files::WriterLock second(name);
    return std::nullopt;
  } catch (const files::FileError& refused) {
    return refused;
  }
}

TEST(WriterLock, ASecondWriterIsRefusedAtOnceUntilTheFirstEnds) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD.cr5");
  writeFile(name, "the job's points");
  {
    const files::WriterLock first(name);
    ASSERT_TRUE(first.holds());
    const auto refused = secondLockRefusal(name);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->name, name);
    EXPECT_EQ(refused->reason, "in use by another program");

    // The same lock taken on an open file, as ROUTEGEN takes it.
    const int descriptor = OPEN_FOR_UPDATE(name.c_str());
    ASSERT_GE(descriptor, 0);
    int error = 0;
    EXPECT_EQ(files::lockForWriting(descriptor, name, error), files::Lock::inUse);
    CLOSE(descriptor);
    // A reader is not kept out.
    EXPECT_EQ(readFile(name), "the job's points");
  }
  EXPECT_FALSE(secondLockRefusal(name));
  EXPECT_EQ(readFile(name), "the job's points");
}

TEST(WriterLock, ANameWithoutAFileHoldsNothingAndMakesNone) {
  testing_support::TempFolder folder;
  const files::WriterLock none(folder.file("NEW.cr5"));
  EXPECT_FALSE(none.holds());
  EXPECT_FALSE(std::filesystem::exists(folder.file("NEW.cr5")));
}

// A job's files locked together: one in use gives back those taken before it.
TEST(WriterLock, SeveralFilesAreLockedAllOrNone) {
  testing_support::TempFolder folder;
  for (const char* name : {"ROAD.SEQ", "ROAD.PVI", "ROAD.cr5"}) writeFile(folder.file(name), name);
  const std::vector<std::string> job = {folder.file("ROAD.SEQ"), folder.file("ROAD.PVI"), folder.file("ROAD.cr5")};
  {
    const files::WriterLock held(folder.file("ROAD.cr5"));
    try {
      files::lockAllForWriting(job);
      ADD_FAILURE() << "the job's coordinate file is held";
    } catch (const files::FileError& refused) {
      EXPECT_EQ(refused.name, folder.file("ROAD.cr5"));
    }
    EXPECT_FALSE(secondLockRefusal(folder.file("ROAD.SEQ")));
  }
  const auto locks = files::lockAllForWriting(job);
  EXPECT_EQ(locks.size(), 3u);
  EXPECT_TRUE(secondLockRefusal(folder.file("ROAD.PVI")));
}

}  // namespace
