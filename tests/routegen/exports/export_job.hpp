// A small job for the export tests: a coordinate file in a temporary folder,
// the baseline list, the profile and superelevation tables filled in memory,
// and the run parameters, driven by the console double.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/stop.hpp"
#include "routegen/alignment/sequence_file.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/exports/session.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/fake_console.hpp"
#include "support/point_number_answers.hpp"
#include "support/run_program.hpp"

namespace exports_test {

using testing_support::FixturePoint;

// Station, elevation, vertical curve length.
using Pvi = std::array<double, 3>;
// Station, rate.
using SuperelevationEntry = std::pair<double, double>;

// Lines joined with CR LF, as the exports write them.
inline std::string crlfLines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

inline std::string plusLine(const std::string& code) { return code + std::string(50, '+'); }

struct Job {
  testing_support::TempFolder folder;
  testing_support::FakeConsole screen;
  testing_support::ScriptedPointNumbers pointNumbers;
  routegen::Road road;
  routegen::RunParameters parameters;
  routegen::StakingPlace place;

  Job() = default;
  ~Job() { road.coordinates.close(); }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // Points 1..last in a direct-mode file, those not given empty; opened as at
  // start-up, with the next point number after the last.
  void points(const std::vector<FixturePoint>& given, int last = 20) {
    const std::string path = folder.file("ROAD.cr5");
    testing_support::writeDirectFile(path, 1, last, given);
    road.coordinates.open(path);
    parameters.nextPointNumber = last + 1;
  }
  void baseline(std::initializer_list<std::int32_t> entries) {
    int i = 1;
    for (auto e : entries) road.baseline.entry[i++] = e;
    routegen::markCurveFlags(road.baseline);
  }
  void profile(const std::vector<Pvi>& entries) {
    auto& p = road.profile;
    std::size_t i = 1;
    for (const auto& e : entries) p.row[i++] = {e[0], e[1], e[2]};
    p.row[i].station = routegen::endMarker;
    p.count = static_cast<int>(entries.size());
    p.inUse = true;
  }
  void noProfile() {
    road.profile.inUse = false;
    road.profile.row[1].station = routegen::endMarker;
    road.profile.count = 0;
  }
  void superelevation(const std::vector<SuperelevationEntry>& right, const std::vector<SuperelevationEntry>& left) {
    auto& t = road.superelevation;
    std::size_t r = 1;
    for (const auto& [station, rate] : right) t.right[r++] = {station, rate, 1};
    t.right[r].station = routegen::endMarker;
    std::size_t l = 1;
    for (const auto& [station, rate] : left) t.left[l++] = {station, rate, 0};
    t.left[l].station = routegen::endMarker;
    t.rightCount = static_cast<int>(right.size());
    t.leftCount = static_cast<int>(left.size());
    t.available = true;
  }

  // The name to type for a file of the job folder, and the name the dialogue
  // accepts for it (base name in upper case).
  std::string typed(const std::string& name) const { return folder.file(name); }
  std::string accepted(const std::string& upperName) const { return folder.file(upperName); }
  std::string contents(const std::string& upperName) const {
    return testing_support::readBytes(accepted(upperName));
  }

  // Runs an export with the given typing and returns the screen it showed.
  std::string run(void (*exportCommand)(routegen::Session&), const std::string& typing) {
    screen.type(typing);
    routegen::Session session{screen, pointNumbers, road, parameters, place};
    try {
      exportCommand(session);
    } catch (const console::Stop& stop) {
      std::string lines;
      for (const auto& line : stop.lines) lines += line + "|";
      ADD_FAILURE() << "stopped with status " << stop.status << ": " << lines << "\nscreen: " << screen.transcript();
    }
    return screen.takeTranscript();
  }

  // The vertical offset as the PARAMETERS MENU takes it: "No elevations", or
  // a text read at the horizontal offset in force.
  void verticalOffset(const std::string& text) {
    parameters.verticalOffsetText = text;
    if (text == routegen::noElevations) {
      parameters.offsets.vertical = std::nullopt;
      return;
    }
    routegen::VerticalOffset terms;
    EXPECT_EQ(routegen::interpretVerticalOffset(terms, parameters.offsets.horizontal, road.superelevation, text), "");
    parameters.offsets.vertical = terms;
  }

  routegen::PointRecord point(std::int32_t number) { return road.coordinates.readPoint(number); }
};

}  // namespace exports_test
