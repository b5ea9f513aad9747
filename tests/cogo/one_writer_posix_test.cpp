// One writer per job: cogo import into a coordinate file that another program
// writes (ROUTEGEN staking into it, or a second import in its run) is refused
// at once and changes nothing; once the other has ended it goes in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/other_writer.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using e2e::OtherWriter;
using testing_support::readBytes;

// ROUTEGEN's answers for the job below: no profile.
const std::string toTheMenu = "ROAD\n1\n\n\n\n\n\n";

std::size_t entriesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(OneWriter, AnImportIntoAFileAnotherWriterHoldsIsRefusedAndChangesNothing) {
  const std::vector<std::function<std::unique_ptr<OtherWriter>(const testing_support::TempFolder&)>> others = {
      [](const testing_support::TempFolder& job) { return OtherWriter::routegen(job.path(), toTheMenu); },
      [](const testing_support::TempFolder& job) { return OtherWriter::tool(job.file("ROAD.cr5")); },
  };
  for (const auto& start : others) {
    testing_support::TempFolder job;
    testing_support::writeBytes(job.file("points.csv"), "1,1000,1000,100,START\n2,1000,1100,100,END\n");
    testing_support::writeBytes(job.file("more.csv"), "3,1000,1200,101,MORE\n");
    testing_support::writeTextFile(job.file("ROAD.SEQ"), "Baseline. 1 2\n");
    ASSERT_EQ(testing_support::runTool(COGO_BINARY, {"import", "points.csv", "ROAD.cr5"}, job.path()).status, 0);
    const std::string before = readBytes(job.file("ROAD.cr5"));
    const auto other = start(job);
    SCOPED_TRACE(other->what());
    ASSERT_TRUE(other->ready()) << other->screen();

    const auto refused = testing_support::runCommandApart({COGO_BINARY, "import", "more.csv", "ROAD.cr5"}, job.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "cogo: ROAD.cr5: in use by another program\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(readBytes(job.file("ROAD.cr5")), before);
    EXPECT_EQ(entriesIn(job.path()), 4u) << "a file was left beside the job";

    EXPECT_EQ(other->end(), 0) << other->screen();
    const auto added = testing_support::runCommandApart({COGO_BINARY, "import", "more.csv", "ROAD.cr5"}, job.path());
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "ROAD.cr5: 1 point added, 0 replaced\n");
  }
}

}  // namespace
