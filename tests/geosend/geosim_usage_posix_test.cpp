// The instrument simulator's command line: wrong usage is status 2 with the
// usage, a folder that is not there status 1, as for the other tools.
#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

TEST(GeosimUsage, StatusSaysWhetherTheCommandOrItsFolderWasWrong) {
  testing_support::TempFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string firstLine;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, ""},
      {{"--dir"}, 2, "geosim: --dir needs a value"},
      {{"--dir", folder.path(), "--timeout", "soon"}, 2, "geosim: --timeout needs a number of seconds"},
      {{"--dir", folder.path(), "--fast"}, 2, "geosim: unknown option --fast"},
      {{}, 2, "geosim: --dir is required"},
      {{"--dir", folder.file("absent")}, 1, "geosim: " + folder.file("absent") + ": not a folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> command{GEOSIM_BINARY};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const auto run = testing_support::runCommandApart(command, folder.path(), 10);
    EXPECT_EQ(run.status, c.status) << c.firstLine;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    if (c.status == 0) {
      EXPECT_EQ(run.out.substr(0, 32), "Usage: geosim --dir DIR [options");
    }
  }
}

}  // namespace
