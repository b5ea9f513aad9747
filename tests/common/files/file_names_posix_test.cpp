// The file-exists test on Linux, with its case-insensitive stand-in, and "/"
// as the only folder separator.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/files/file_names.hpp"
#include "support/run_program.hpp"

namespace {

// With "/" as the only separator, the whole text is checked as one file name and must not pass.
TEST(FileNameCheck, ABackslashIsNoSeparatorHere) {
  EXPECT_FALSE(files::checkFileName("C:\\JOBS\\R.CR5").ok);
}

// Each test gets its own folder, so a file made by one cannot turn up as a case variant in
// another.
class FileExists : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete when make
  // returns.
  void make(const std::string& name) { std::ofstream(folder.file(name)) << "x"; }
  testing_support::TempFolder folder;
};

TEST_F(FileExists, ExactNameThenCaseVariantInTheSameDirectory) {
  make("Road.pvi");
  EXPECT_EQ(files::resolveInputFile(folder.file("Road.pvi")), folder.file("Road.pvi"));
  // The answer carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(files::resolveInputFile(folder.file("ROAD.PVI")), folder.file("Road.pvi"));
  EXPECT_TRUE(files::fileExists(folder.file("road.PVI")));
  EXPECT_FALSE(files::fileExistsExactly(folder.file("ROAD.PVI")));
  EXPECT_TRUE(files::fileExistsExactly(folder.file("Road.pvi")));
  EXPECT_FALSE(files::resolveInputFile(folder.file("ROAD.SUP")).has_value());
  // Only case may differ: a name that is one letter short finds nothing.
  EXPECT_FALSE(files::fileExists(folder.file("ROAD.PV")));
}

TEST_F(FileExists, ExactNameWinsAndSeveralVariantsChooseTheSameOne) {
  make("ROAD.SEQ");
  make("road.seq");
  make("Road.Seq");
  EXPECT_EQ(files::resolveInputFile(folder.file("road.seq")), folder.file("road.seq"));
  // No file has this exact spelling and three differ from it only in case. The expected one comes
  // first in byte order, where capitals sort before small letters.
  EXPECT_EQ(files::resolveInputFile(folder.file("rOAD.SEQ")), folder.file("ROAD.SEQ"));
}

TEST_F(FileExists, DirectoriesAndUnreadableFilesDoNotExist) {
  ::mkdir(folder.file("JOB.PVI").c_str(), 0755);
  EXPECT_FALSE(files::fileExists(folder.file("JOB.PVI")));
  // A folder does not count when it is found through a case variant either.
  EXPECT_FALSE(files::fileExists(folder.file("job.pvi")));
  EXPECT_FALSE(files::fileExists(folder.path()));
  EXPECT_FALSE(files::fileExists(folder.file("nowhere/ROAD.PVI")));
  EXPECT_FALSE(files::fileExists(folder.path() + "/"));
  if (::geteuid() != 0) {  // root can read anything
    make("LOCKED.PVI");
    ::chmod(folder.file("LOCKED.PVI").c_str(), 0);
    // The file is there but cannot be read, so existing here means being readable.
    EXPECT_FALSE(files::fileExists(folder.file("LOCKED.PVI")));
  }
}

}  // namespace
