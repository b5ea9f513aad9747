/*
 * Checks through stat the permission bits of a newly written file and of one replaced by way of a
 * staged file.
 */
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "common/files/staged_file.hpp"
#include "support/run_program.hpp"

namespace {

TEST(StagedFilePermissions, ANewFileGetsTheUsualPermissions) {
  testing_support::TempFolder folder;
  // The mask belongs to the whole process, so it is put back after the write; 0666 without 022 is
  // 0644.
  mode_t mask = ::umask(022);
  files::writeWholeFile(folder.file("new.csv"), "1,2,3\n");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(folder.file("new.csv").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(StagedFilePermissions, AReplacementCanKeepThePermissionsOfTheFileItReplaces) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD.cr5");
  files::writeWholeFile(name, "old");
  // Differs from the 0644 a mask of 022 gives.
  ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
  files::StagedFile staged(name);
  staged.keepPermissionsOf(name);
  staged.write("new");
  staged.commit();
  struct stat info {};
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(testing_support::readFile(name), "new");
}

}  // namespace
