#include "common/files/staged_file.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class StagedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/staged_file_test.XXXXXX";
    folder_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder_.c_str());
    while (dirent* e = ::readdir(dir)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    return names;
  }

  std::string folder_;
};

TEST_F(StagedFileTest, CommitReplacesTheOldFileWholeAndLeavesNoTemporary) {
  put("ROAD.xml", "old");
  files::writeWholeFile(path("ROAD.xml"), "new contents");
  EXPECT_EQ(read("ROAD.xml"), "new contents");
  EXPECT_EQ(entries(), std::vector<std::string>{"ROAD.xml"});
}

TEST_F(StagedFileTest, WithoutCommitTheOldFileStaysAndTheTemporaryGoes) {
  put("ROAD.xml", "old");
  {
    files::StagedFile file(path("ROAD.xml"));
    file.write("half of it");
    EXPECT_NE(file.temporaryName(), path("ROAD.xml"));
  }
  EXPECT_EQ(read("ROAD.xml"), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"ROAD.xml"});
}

TEST_F(StagedFileTest, RefusingAnExistingNameKeepsItsBytes) {
  put("ROAD.SEQ", "theirs");
  files::StagedFile file(path("ROAD.SEQ"));
  file.write("ours");
  try {
    file.commit(files::Existing::refuse);
    FAIL() << "an existing file was replaced";
  } catch (const files::FileError& error) {
    EXPECT_EQ(error.name, path("ROAD.SEQ"));
    EXPECT_EQ(error.reason, "File exists");
  }
  EXPECT_EQ(read("ROAD.SEQ"), "theirs");
}

TEST_F(StagedFileTest, AFolderThatIsNotThereIsAFileError) {
  try {
    files::writeWholeFile(path("missing/ROAD.svg"), "x");
    FAIL() << "no error";
  } catch (const files::FileError& error) {
    EXPECT_EQ(error.reason, "No such file or directory");
  }
}

TEST_F(StagedFileTest, ANewFileGetsTheUsualPermissions) {
  mode_t mask = ::umask(022);
  files::writeWholeFile(path("new.csv"), "1,2,3\n");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(path("new.csv").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FolderOf, TakesThePartBeforeTheLastSlash) {
  EXPECT_EQ(files::folderOf("ROAD.cr5"), ".");
  EXPECT_EQ(files::folderOf("jobs/road/ROAD.cr5"), "jobs/road");
  EXPECT_EQ(files::folderOf("/ROAD.cr5"), "/");
}

}  // namespace
