// One writer per job: a ROUTEGEN session is refused a coordinate file that
// another program writes (a second ROUTEGEN, or a tool in its run), at the
// COGO file question, which names the file and asks again; once the other
// program has ended, the same answer opens the job.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/job.hpp"
#include "e2e/other_writer.hpp"

namespace {

using e2e::OtherWriter;

const std::string inUse = "\aROAD.cr5 is in use by another program.\n\nEnter COGO file name >\n";

TEST(OneWriter, ASecondWriterIsRefusedAtTheCoordinateFileQuestionUntilTheFirstEnds) {
  const std::vector<std::function<std::unique_ptr<OtherWriter>(const e2e::Job&)>> others = {
      [](const e2e::Job& job) { return OtherWriter::routegen(job.folder.path(), e2e::startToMenu); },
      [](const e2e::Job& job) { return OtherWriter::tool(job.coordinates()); },
  };
  for (const auto& start : others) {
    e2e::Job job;
    job.writeStraightRoad();
    const std::string before = testing_support::readBytes(job.coordinates());
    const auto other = start(job);
    SCOPED_TRACE(other->what());
    ASSERT_TRUE(other->ready()) << other->screen();

    e2e::LiveRun second(job.folder.path());
    second.type("road\n");
    ASSERT_TRUE(second.waitForScreen(inUse)) << second.screen();
    second.type("road\n");  // refused again, at once, while the other still writes
    ASSERT_TRUE(second.waitUntil([&] {
      const std::string screen = second.screen();
      return screen.find(inUse) != screen.rfind(inUse);
    })) << second.screen();
    EXPECT_EQ(testing_support::readBytes(job.coordinates()), before);

    EXPECT_EQ(other->end(), 0) << other->screen();
    second.type(e2e::startToMenu + "O10\n\nE");
    EXPECT_EQ(second.finish(), 0) << second.screen();
    EXPECT_NE(second.screen().find("0+10.00\\Rt0.00"), std::string::npos) << second.screen();
  }
}

}  // namespace
