// Fuzz target: the PVI file and the superelevation file. The input is read
// as each of them in turn, as start-up reads them: the acceptance test of the
// first line, the entry table, then the profile's validation (a refused
// profile ends the program with the "ERROR" screen, a normal outcome here)
// or the split into the two sides of the road; then elevations, grades and
// rates at the stations that matter and a few around and between them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/console/text_file.hpp"
#include "fuzz_console.hpp"
#include "routegen/profile/elevation.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"
#include "routegen/shell/program_state.hpp"

namespace {

using routegen::EntryTable;
using routegen::endMarker;
using routegen::maxEntries;

// The entry stations of a table, each with the ends of its vertical curve,
// a point between it and the next entry, and points just beyond both ends.
std::vector<double> stationsOf(const EntryTable& t, int n) {
  std::vector<double> s = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  for (int i = 1; i <= n; ++i) {
    s.push_back(t[i][1]);
    s.push_back(t[i][1] - t[i][3] / 2.0);
    s.push_back(t[i][1] + t[i][3] / 2.0);
    s.push_back(std::nextafter(t[i][1], -INFINITY));
    s.push_back(std::nextafter(t[i][1], INFINITY));
    if (i < n) s.push_back((t[i][1] + t[i + 1][1]) / 2.0);
  }
  if (n >= 1) {
    s.push_back(t[1][1] - 1.0);
    s.push_back(t[n][1] + 1.0);
  }
  return s;
}

void loadTable(const std::string& contents, std::size_t start, EntryTable& table) {
  console::ItemReader items(contents, start);
  routegen::loadEntryTable(items, table);
  const int n = routegen::entryCount(table);
  FUZZ_REQUIRE(n >= 0 && n <= maxEntries);
}

// Elevations along a validated profile, with the lookups the exports make
// (the point-list walk starts near the profile cursor, whatever it holds).
void walkProfile(routegen::ProgramState& state, const std::vector<double>& stations) {
  const int n = state.profile.count;
  for (const int cursor : {1, 0, n, n + 1, maxEntries + 5, -7}) {
    state.profile.cursor = cursor;
    for (const bool pointList : {false, true}) {
      state.exports.pointListMode = pointList;
      state.traversal.mode = pointList ? 'o' : 'a';
      for (const double s : stations) routegen::profileElevation(state, s);
    }
  }
  state.exports.pointListMode = false;
  for (int k = 1; k <= n; ++k) routegen::curveElevation(state, state.profile.row[k][1], k);

  state.parameters.verticalOffsetText = routegen::noElevations;
  for (const double s : stations) FUZZ_REQUIRE(routegen::profileElevation(state, s) == routegen::noElevation);
  state.parameters.verticalOffsetText = "0";

  for (const double x : stations) {
    std::string message;
    bool ok = true;
    routegen::checkProfileCoverage(state.profile, x, message, ok);
    FUZZ_REQUIRE(message.rfind("Error in .PVI file\n", 0) == 0);
    FUZZ_REQUIRE(ok == (message == "Error in .PVI file\n"));
  }
}

void fuzzProfile(routegen::ProgramState& state, const std::string& contents, std::size_t start) {
  loadTable(contents, start, state.profile.row);
  try {
    routegen::validateProfile(state.profile);
  } catch (const console::Stop& stop) {
    FUZZ_REQUIRE(stop.status == console::exitError && stop.clearScreen && stop.bell);
    FUZZ_REQUIRE(stop.lines.size() == 3 && stop.lines[0] == "ERROR" && !stop.lines[2].empty());
    // A refused profile ends the program: nothing is looked up in it.
    return;
  }
  const int n = state.profile.count;
  FUZZ_REQUIRE(n >= 2 && n <= maxEntries);
  for (int q = 2; q <= n; ++q) FUZZ_REQUIRE(!(state.profile.row[q][1] < state.profile.row[q - 1][1]));
  walkProfile(state, stationsOf(state.profile.row, n));
}

// The rate of each side at the stations around its entries; 0 off the side.
void checkRates(const routegen::SuperelevationTables& t, const std::vector<double>& stations) {
  for (const double slopeDistance : {1.0, 0.0, -1.0}) {
    const bool right = slopeDistance > 0;
    const int m = right ? t.rightCount : t.leftCount;
    for (const double s : stations) {
      const double rate = routegen::superelevationRate(t, slopeDistance, s);
      if (m == 0) {
        FUZZ_REQUIRE(rate == 0.0);
        continue;
      }
      const double first = right ? t.right[1][1] : t.left[1][1];
      const double last = right ? t.right[m][1] : t.left[m][1];
      if (s < first || s > last) FUZZ_REQUIRE(rate == 0.0);
    }
  }
}

void fuzzSuperelevation(routegen::ProgramState& state, const std::string& contents, std::size_t start) {
  routegen::SuperelevationTables& t = state.superelevation;
  t.available = true;
  loadTable(contents, start, t.right);
  routegen::splitSuperelevation(state.console, t);
  FUZZ_REQUIRE(t.rightCount >= 0 && t.rightCount <= maxEntries);
  FUZZ_REQUIRE(t.leftCount >= 0 && t.leftCount <= maxEntries);
  FUZZ_REQUIRE(t.available == (t.rightCount > 0 || t.leftCount > 0));
  for (int v = 2; v <= t.rightCount; ++v) FUZZ_REQUIRE(!(t.right[v][1] < t.right[v - 1][1]));
  for (int v = 2; v <= t.leftCount; ++v) FUZZ_REQUIRE(!(t.left[v][1] < t.left[v - 1][1]));

  std::vector<double> stations = stationsOf(t.right, t.rightCount);
  for (int i = 1; i <= t.leftCount; ++i) {
    stations.push_back(t.left[i][1]);
    if (i < t.leftCount) stations.push_back((t.left[i][1] + t.left[i + 1][1]) / 2.0);
  }
  checkRates(t, stations);

  // Elevations that take their cross slope from the superelevation.
  if (state.profile.count >= 2) {
    state.parameters.superelevationSlope = true;
    for (const double slopeDistance : {-12.5, 0.0, 12.5}) {
      state.parameters.slopeDistance = slopeDistance;
      for (const double s : stations) routegen::profileElevation(state, s);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string contents(reinterpret_cast<const char*>(data), size);
  const routegen::EntryFileAcceptance acceptance = routegen::acceptEntryFile(contents);
  if (size == 0) FUZZ_REQUIRE(!acceptance.accepted);
  FUZZ_REQUIRE(acceptance.dataStart <= size);
  if (!acceptance.accepted) return 0;

  fuzzing::FuzzConsole screen;
  routegen::ProgramState state(screen);
  try {
    fuzzProfile(state, contents, acceptance.dataStart);
    fuzzSuperelevation(state, contents, acceptance.dataStart);
  } catch (const console::Stop&) {
    // Only the warning screens' key waits ask anything, well inside the budget.
    FUZZ_REQUIRE(!"a key wait beyond the warning screens");
  }
  return 0;
}
