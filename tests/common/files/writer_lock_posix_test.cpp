// A file replaced by another writer between its opening and the lock (a
// rename over the name, as a whole-file replacement does): the lock on the
// old file is worth nothing, so it is given back and the name opened again.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "common/files/writer_lock.hpp"
#include "support/run_program.hpp"

namespace {

TEST(WriterLockReplaced, ALockOnAFileThatLostItsNameIsNotTaken) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD.cr5");
  testing_support::writeFile(name, "old");
  testing_support::writeFile(folder.file("new"), "new");
  const int old = ::open(name.c_str(), O_RDWR);
  ASSERT_GE(old, 0);
  ASSERT_EQ(std::rename(folder.file("new").c_str(), name.c_str()), 0);
  int error = 0;
  EXPECT_EQ(files::lockForWriting(old, name, error), files::Lock::lostItsName);
  ::close(old);
}

}  // namespace
