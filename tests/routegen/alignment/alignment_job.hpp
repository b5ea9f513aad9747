// A small baseline for the alignment tests: a direct-mode coordinate file
// made byte by byte and a baseline list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "routegen/alignment/alignment_error.hpp"
#include "routegen/alignment/road.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace alignment_testing {

using testing_support::FixturePoint;

class BaselineJob {
 public:
  // Points 1..highest of the file (those not given are empty records);
  // entries of the baseline list from index 1.
  BaselineJob(const std::vector<FixturePoint>& points, const std::vector<std::int32_t>& entries) {
    std::int32_t highest = 1;
    for (const auto& p : points) highest = std::max(highest, p.number);
    path = folder.file("JOB.cr5");
    testing_support::writeDirectFile(path, 1, highest, points);
    EXPECT_EQ(road.coordinates.open(path), routegen::HeaderRead::ok);
    setBaseline(entries);
    road.profile.inUse = false;
  }
  ~BaselineJob() { road.coordinates.close(); }
  BaselineJob(const BaselineJob&) = delete;
  BaselineJob& operator=(const BaselineJob&) = delete;

  // The list and its curve flags: a negative entry after an ordinary one is a
  // radius point, the entry after it its PT.
  void setBaseline(const std::vector<std::int32_t>& entries) {
    routegen::BaselineList& list = road.baseline;
    list = {};
    for (std::size_t i = 0; i < entries.size(); ++i) list.entry[i + 1] = entries[i];
    for (int i = 1; i <= routegen::baselineCapacity && list.entry[i] != 0; ++i) {
      if (list.entry[i] < 0) {
        list.curveFlag[i] = 1;
        ++i;
      }
    }
  }

  testing_support::TempFolder folder;
  std::string path;
  routegen::Road road;
};

inline FixturePoint at(std::int32_t number, double northing, double easting) {
  return FixturePoint{number, northing, easting, -9999.0, "BASE"};
}

// Runs the action and expects it to throw exactly this fault of the baseline.
inline void expectFault(const std::function<void()>& action, const routegen::AlignmentFault& fault) {
  try {
    action();
    ADD_FAILURE() << "no fault was thrown";
  } catch (const routegen::AlignmentError& error) {
    EXPECT_TRUE(error.fault == fault) << "fault kind " << error.fault.index() << ", expected " << fault.index();
  }
}

}  // namespace alignment_testing
