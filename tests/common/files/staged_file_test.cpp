/*
 * Checks what a staged file leaves behind: after a commit the new bytes stand under the name, and
 * without one, or when it is refused, the old bytes do. Each test gets a new fixture object with
 * its own folder, and listing that folder shows a temporary left over.
 */
#include "common/files/staged_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

class StagedFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  std::string read(const std::string& name) const { return testing_support::readFile(path(name)); }
  void put(const std::string& name, const std::string& text) const {
    testing_support::writeFile(path(name), text);
  }
  // A directory listing comes in no set order, so comparing more than one name would need a sort
  // first.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing_support::TempFolder folder_;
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
    // The inner block ends the staged file's life uncommitted, before the old bytes and the folder
    // are checked.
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
    // The staged file outlives the catch, so the read below checks the name's bytes, not the
    // temporary's removal.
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

TEST(FolderOf, TakesThePartBeforeTheLastSlash) {
  EXPECT_EQ(files::folderOf("ROAD.cr5"), ".");
  EXPECT_EQ(files::folderOf("jobs/road/ROAD.cr5"), "jobs/road");
  // Nothing stands before the last slash here, and the answer is the root, not the dot of a bare
  // name.
  EXPECT_EQ(files::folderOf("/ROAD.cr5"), "/");
}

}  // namespace
