// The file-exists test on Linux, with its case-insensitive stand-in, and "/"
// as the only folder separator.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/console/file_names.hpp"
#include "support/run_program.hpp"

namespace {

// With no separator in it the whole text is one name, and the nine characters before its dot are
// too many.
TEST(FileNameCheck, ABackslashIsNoSeparatorHere) {
  EXPECT_FALSE(console::checkFileName("C:\\JOBS\\R.CR5").ok);
}

class FileExists : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the test looks for it.
  void make(const std::string& name) { std::ofstream(folder.file(name)) << "x"; }
  testing_support::TempFolder folder;
};

TEST_F(FileExists, ExactNameThenCaseVariantInTheSameDirectory) {
  make("Road.pvi");
  EXPECT_EQ(console::resolveInputFile(folder.file("Road.pvi")), folder.file("Road.pvi"));
  EXPECT_EQ(console::resolveInputFile(folder.file("ROAD.PVI")), folder.file("Road.pvi"));
  EXPECT_TRUE(console::fileExists(folder.file("road.PVI")));
  EXPECT_FALSE(console::fileExistsExactly(folder.file("ROAD.PVI")));
  EXPECT_TRUE(console::fileExistsExactly(folder.file("Road.pvi")));
  EXPECT_FALSE(console::resolveInputFile(folder.file("ROAD.SUP")).has_value());
  // The whole name must match but for case; the beginning of an existing name is not enough.
  EXPECT_FALSE(console::fileExists(folder.file("ROAD.PV")));
}

TEST_F(FileExists, ExactNameWinsAndSeveralVariantsChooseTheSameOne) {
  make("ROAD.SEQ");
  make("road.seq");
  make("Road.Seq");
  EXPECT_EQ(console::resolveInputFile(folder.file("road.seq")), folder.file("road.seq"));
  // No name matches exactly and all three fit. ROAD.SEQ is the first of them in byte order, a
  // choice that does not hang on the order in which the directory lists its files.
  EXPECT_EQ(console::resolveInputFile(folder.file("rOAD.SEQ")), folder.file("ROAD.SEQ"));
}

TEST_F(FileExists, DirectoriesAndUnreadableFilesDoNotExist) {
  ::mkdir(folder.file("JOB.PVI").c_str(), 0755);
  EXPECT_FALSE(console::fileExists(folder.file("JOB.PVI")));
  // The search for a case variant must pass over directories as well, not just the test of the
  // exact name.
  EXPECT_FALSE(console::fileExists(folder.file("job.pvi")));
  EXPECT_FALSE(console::fileExists(folder.path()));
  EXPECT_FALSE(console::fileExists(folder.file("nowhere/ROAD.PVI")));
  EXPECT_FALSE(console::fileExists(folder.path() + "/"));
  if (::geteuid() != 0) {  // root can read anything
    // A file counts as existing only if it can be read, so one with no permissions is treated as
    // absent.
    make("LOCKED.PVI");
    ::chmod(folder.file("LOCKED.PVI").c_str(), 0);
    EXPECT_FALSE(console::fileExists(folder.file("LOCKED.PVI")));
  }
}

}  // namespace
