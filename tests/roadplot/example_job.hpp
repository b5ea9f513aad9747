// The example job of examples/road in a fresh folder, for runs of the real
// roadplot: its coordinate file made from points.csv by the test fixture,
// its sequence and PVI files copied.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace roadplot_testing {

inline std::vector<testing_support::FixturePoint> examplePoints() {
  // Plain PNEZD lines after the header row: no quotes, an empty elevation
  // for none.
  std::ifstream in(std::string(EXAMPLES_DIR) + "/road/points.csv");
  std::vector<testing_support::FixturePoint> points;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    fields.resize(5);
    testing_support::FixturePoint p;
    p.number = std::stoi(fields[0]);
    p.northing = std::stod(fields[1]);
    p.easting = std::stod(fields[2]);
    p.elevation = fields[3].empty() ? -9999.0 : std::stod(fields[3]);
    p.description = fields[4];
    points.push_back(p);
  }
  return points;
}

struct ExampleJob {
  testing_support::TempFolder folder;

  ExampleJob() {
    // The drawing's date the same in every run of the tests, and in each
    // run's Windows twin (which the Wine tests give the same value).
    ::setenv("SOURCE_DATE_EPOCH", "1766534400", 1);
    testing_support::writeDirectFile(folder.file("ROAD.cr5"), 1, 10, examplePoints());
    for (const char* name : {"ROAD.SEQ", "ROAD.PVI"}) {
      std::ifstream in(std::string(EXAMPLES_DIR) + "/road/" + name, std::ios::binary);
      testing_support::writeBytes(folder.file(name), std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }

  // Stakes the stations every 100 from 0 to the end, 5 to the right, with ROUTEGEN itself.
  void stakeEveryHundred() const { stake("5", "100", "1500"); }

  // Stakes the stations at an interval from 0 to `last` at one horizontal offset.
  void stake(const std::string& offset, const std::string& interval, const std::string& last) const {
    const auto run = testing_support::runProgram(
        ROUTEGEN_BINARY, folder.path(), "road\n1\n3\nroad\n\n\n" + offset + "\n\nA" + interval + "\n0\n" + last + "\n\nE");
    ASSERT_EQ(run.status, 0) << run.output;
  }

  testing_support::RunResult plot(const std::vector<std::string>& arguments) const {
    return testing_support::runProgram(ROADPLOT_BINARY, arguments, folder.path(), "");
  }

  // The usual command line for the example with its profile, and more.
  static std::vector<std::string> exampleArguments(std::vector<std::string> more = {}) {
    std::vector<std::string> words{"ROAD.cr5", "--lines", "1-3", "--station", "0", "--pvi", "ROAD.PVI"};
    words.insert(words.end(), more.begin(), more.end());
    return words;
  }
};

}  // namespace roadplot_testing
