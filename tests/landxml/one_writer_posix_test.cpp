// One writer per job: landxml import --force does not replace a job while
// another program writes any of its files (ROUTEGEN staking into the
// coordinate file, or a tool writing one of them): refused at once, the folder
// left as it was; once the other has ended the job is replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/other_writer.hpp"
#include "landxml/landxml_fixture.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using e2e::OtherWriter;
using testing_support::TempFolder;

std::map<std::string, std::string> folderBytes(const std::string& folder) {
  std::map<std::string, std::string> bytes;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    bytes[entry.path().filename().string()] = testing_support::readBytes(entry.path().string());
  return bytes;
}

testing_support::CommandResult importInto(const TempFolder& job, const std::string& design) {
  return testing_support::runCommandApart(
      {LANDXML_BINARY, "import", landxml_test::fixture(design), "--dir", job.path(), "--job", "EXAMPLE", "--force"},
      job.path());
}

TEST(OneWriter, AJobAnotherProgramWritesIsNotReplaced) {
  const std::vector<std::function<std::unique_ptr<OtherWriter>(const TempFolder&)>> others = {
      [](const TempFolder& job) { return OtherWriter::routegen(job.path(), "EXAMPLE\n1\n\nEXAMPLE\n\n\n\n\n"); },
      [](const TempFolder& job) { return OtherWriter::tool(job.file("EXAMPLE.SEQ")); },
      [](const TempFolder& job) { return OtherWriter::tool(job.file("EXAMPLE.PVI")); },
  };
  const std::vector<std::string> held = {"EXAMPLE.cr5", "EXAMPLE.SEQ", "EXAMPLE.PVI"};
  for (std::size_t i = 0; i < others.size(); ++i) {
    TempFolder job;
    ASSERT_EQ(importInto(job, "right_turn.xml").status, 0);
    const auto before = folderBytes(job.path());
    const auto other = others[i](job);
    SCOPED_TRACE(other->what());
    ASSERT_TRUE(other->ready()) << other->screen();

    const auto refused = importInto(job, "road.xml");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "landxml: " + job.file(held[i]) + ": in use by another program\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(folderBytes(job.path()), before);

    EXPECT_EQ(other->end(), 0) << other->screen();
    const auto replaced = importInto(job, "road.xml");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(folderBytes(job.path()), before);
  }
}

}  // namespace
