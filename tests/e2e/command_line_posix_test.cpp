// ROUTEGEN and GEOSEND on the command line: --help and --version answer at once
// and start no session; any other word is refused. The simulator answers
// --version too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::runProgram;
using testing_support::TempFolder;

TEST(CommandLine, HelpAndVersionAnswerWithoutASession) {
  TempFolder folder;
  for (const auto& [binary, name] : {std::pair{ROUTEGEN_BINARY, "routegen"}, std::pair{GEOSEND_BINARY, "geosend"}}) {
    SCOPED_TRACE(name);
    for (const char* help : {"--help", "-h"}) {
      const auto run = runProgram(binary, {help}, folder.path(), "");
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.output.rfind(std::string("Usage: ") + name + "\n", 0), 0u) << run.output;
      // No session: no cleared screen, no question, no "Input ended.".
      EXPECT_EQ(run.output.find('\f'), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find("Input ended."), std::string::npos) << run.output;
    }
    const auto version = runProgram(binary, {"--version"}, folder.path(), "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(name) + " " + ROUTEGEN_VERSION + "\n");
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"ROAD"}, {"--fast"}, {"--help", "x"}}) {
      const auto refused = runProgram(binary, wrong, folder.path(), "");
      EXPECT_EQ(refused.status, 2) << wrong[0];
      EXPECT_EQ(refused.output.rfind(std::string(name) + ": ", 0), 0u) << refused.output;
      EXPECT_NE(refused.output.find("Usage: "), std::string::npos) << refused.output;
    }
  }
  const auto simulator = runProgram(GEOSIM_BINARY, {"--version"}, folder.path(), "");
  EXPECT_EQ(simulator.status, 0);
  EXPECT_EQ(simulator.output, std::string("geosim ") + ROUTEGEN_VERSION + "\n");
}

}  // namespace
