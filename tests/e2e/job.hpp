// A small job folder for end-to-end runs of ROUTEGEN: a direct-mode coordinate
// file, its sequence file, a profile and (optionally) a superelevation file.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace e2e {

using testing_support::FixturePoint;

// A straight road due east: point 1 at N 1000 E 1000, point 2 at N 1000
// E 1100, point 3 at N 1000 E 1300; points 1..3 in a file whose last point is 5.
inline std::vector<FixturePoint> straightRoadPoints() {
  return {{1, 1000, 1000, 100, "START"}, {2, 1000, 1100, -9999, "AP"}, {3, 1000, 1300, -9999, "END"}};
}

struct Job {
  testing_support::TempFolder folder;
  std::string coordinates() const { return folder.file("ROAD.cr5"); }

  // The coordinate file; records 1..last, the points given and empty records between.
  void writePoints(const std::vector<FixturePoint>& points, int last = 5, int first = 1) {
    testing_support::writeDirectFile(coordinates(), first, last, points);
  }
  void writeText(const std::string& name, const std::string& linesWithLf) {
    testing_support::writeTextFile(folder.file(name), linesWithLf);
  }
  // The straight road with a plain profile and no superelevation file.
  void writeStraightRoad() {
    writePoints(straightRoadPoints());
    writeText("ROAD.SEQ", "Baseline. 1 2 3\n");
    writeText("ROAD.PVI", "0,100,0\n1000,110,0\n");
  }
  testing_support::RunResult run(const std::string& input, double timeout = 30) const {
    return testing_support::runProgram(ROUTEGEN_BINARY, folder.path(), input, timeout);
  }
};

// Starts the binary in folder without waiting for it: standard input from the
// script file, standard output on the descriptor given, standard error into
// the file errors; nothing else is inherited.
inline pid_t startProgram(const char* binary, const std::string& folder, const std::string& scriptFile, int output,
                          const std::string& errors) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(scriptFile.c_str(), O_RDONLY), err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(output, 1) < 0 || dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    close_range(3, ~0U, 0);
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The answers that take the straight road to the main menu with every default.
inline const std::string startToMenu = "road\n1\n\nroad\n\n\n\n\n";

// After a run that was cut off (a kill, a full disk, a file-size limit) the
// direct-mode file (first point 1) in the folder is whole as cogo info sees
// it, and the next session's point takes the number after the last record:
// no empty record is left for the point that never came, and the header is
// on the new point.
inline void expectTheNextSessionToGoOnWithoutAGap(const std::string& folder) {
  const std::string path = folder + "/ROAD.cr5";
  const std::string before = testing_support::readBytes(path);
  ASSERT_EQ((before.size() - 38) % 45, 0u);
  const auto records = static_cast<std::int32_t>((before.size() - 38) / 45);
  const auto info = testing_support::runCommandApart({COGO_BINARY, "info", path}, folder);
  EXPECT_EQ(info.status, 0) << info.out << info.err;
  const auto run = testing_support::runProgram(ROUTEGEN_BINARY, folder, startToMenu + "O10\n\nE");
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 300));
  const std::string after = testing_support::readBytes(path);
  ASSERT_EQ(after.size(), before.size() + 45);
  EXPECT_EQ(testing_support::int32At(after, 38 + 45 * records), records + 1);
  EXPECT_EQ(testing_support::int32At(after, 30), records + 1);
}

}  // namespace e2e
