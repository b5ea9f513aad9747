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
#include <optional>
#include <string>
#include <vector>

#include "common/files/text_file.hpp"
#include "fuzz_console.hpp"
#include "routegen/profile/elevation.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"

namespace {

using routegen::endMarker;
using routegen::maxEntries;

// What the lookups read: the two tables and the vertical offset.
struct Job {
  routegen::ProfileTable profile;
  routegen::SuperelevationTables superelevation;
  std::optional<routegen::VerticalOffset> vertical = routegen::VerticalOffset{};
  routegen::Elevation at(double s, int searchFrom = 1) const {
    return routegen::elevationAt(profile, superelevation, vertical, s, searchFrom);
  }
};

// The entry stations of a table, each with the ends of its vertical curve,
// a point between it and the next entry, and points just beyond both ends.
template <typename Row>
std::vector<double> stationsOf(const routegen::EntryTable<Row>& t, int n) {
  std::vector<double> s = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  auto third = [](const Row& row) { return routegen::entryItem(const_cast<Row&>(row), 3); };
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    s.push_back(t[i].station);
    s.push_back(t[i].station - third(t[i]) / 2.0);
    s.push_back(t[i].station + third(t[i]) / 2.0);
    s.push_back(std::nextafter(t[i].station, -INFINITY));
    s.push_back(std::nextafter(t[i].station, INFINITY));
    if (i < static_cast<std::size_t>(n)) s.push_back((t[i].station + t[i + 1].station) / 2.0);
  }
  if (n >= 1) {
    s.push_back(t[1].station - 1.0);
    s.push_back(t[static_cast<std::size_t>(n)].station + 1.0);
  }
  return s;
}

template <typename Row>
void loadTable(const std::string& contents, std::size_t start, routegen::EntryTable<Row>& table) {
  files::ItemReader items(contents, start);
  routegen::loadEntryTable(items, table);
  const int n = routegen::entryCount(table);
  FUZZ_REQUIRE(n >= 0 && n <= maxEntries);
}

// Elevations along a validated profile, with the lookups the exports make
// (the point-list walk searches from near its entry, whatever that holds).
void walkProfile(Job& job, const std::vector<double>& stations) {
  const int n = job.profile.count;
  for (const int from : {1, 0, n, n + 1, maxEntries + 5, -7}) {
    for (const double s : stations) job.at(s, from);
  }
  for (int k = 1; k <= n; ++k) routegen::curveElevation(job.profile, job.profile.rowAt(k).station, k);

  job.vertical = std::nullopt;  // "No elevations"
  for (const double s : stations) FUZZ_REQUIRE(!job.at(s).elevation);
  job.vertical = routegen::VerticalOffset{};

  for (const double x : stations) {
    std::string message;
    bool ok = true;
    routegen::checkProfileCoverage(job.profile, x, message, ok);
    FUZZ_REQUIRE(message.rfind("Error in .PVI file\n", 0) == 0);
    FUZZ_REQUIRE(ok == (message == "Error in .PVI file\n"));
  }
}

void fuzzProfile(Job& job, const std::string& contents, std::size_t start) {
  loadTable(contents, start, job.profile.row);
  try {
    routegen::validateProfile(job.profile);
  } catch (const routegen::ProfileError& error) {
    // A failed check names an entry of the table, or the table as a whole.
    FUZZ_REQUIRE(error.fault != routegen::ProfileFault::notAPviFile);
    FUZZ_REQUIRE(error.entry >= 0 && error.entry <= maxEntries);
    // A refused profile ends the program: nothing is looked up in it.
    return;
  }
  const int n = job.profile.count;
  FUZZ_REQUIRE(n >= 2 && n <= maxEntries);
  for (int q = 2; q <= n; ++q) FUZZ_REQUIRE(!(job.profile.rowAt(q).station < job.profile.rowAt(q - 1).station));
  walkProfile(job, stationsOf(job.profile.row, n));
}

// The rate of each side at the stations around its entries; 0 off the side.
void checkRates(const routegen::SuperelevationTables& t, const std::vector<double>& stations) {
  for (const double slopeDistance : {1.0, 0.0, -1.0}) {
    const bool right = slopeDistance > 0;
    const auto m = static_cast<std::size_t>(right ? t.rightCount : t.leftCount);
    for (const double s : stations) {
      const double rate = routegen::superelevationRate(t, slopeDistance, s);
      if (m == 0) {
        FUZZ_REQUIRE(rate == 0.0);
        continue;
      }
      const double first = right ? t.right[1].station : t.left[1].station;
      const double last = right ? t.right[m].station : t.left[m].station;
      if (s < first || s > last) FUZZ_REQUIRE(rate == 0.0);
    }
  }
}

void fuzzSuperelevation(Job& job, const std::string& contents, std::size_t start) {
  routegen::SuperelevationTables& t = job.superelevation;
  t.available = true;
  loadTable(contents, start, t.right);
  routegen::splitSuperelevation(t);
  FUZZ_REQUIRE(t.rightCount >= 0 && t.rightCount <= maxEntries);
  FUZZ_REQUIRE(t.leftCount >= 0 && t.leftCount <= maxEntries);
  FUZZ_REQUIRE(t.available == (t.rightCount > 0 || t.leftCount > 0));
  for (std::size_t v = 2; v <= static_cast<std::size_t>(t.rightCount); ++v)
    FUZZ_REQUIRE(!(t.right[v].station < t.right[v - 1].station));
  for (std::size_t v = 2; v <= static_cast<std::size_t>(t.leftCount); ++v)
    FUZZ_REQUIRE(!(t.left[v].station < t.left[v - 1].station));

  std::vector<double> stations = stationsOf(t.right, t.rightCount);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(t.leftCount); ++i) {
    stations.push_back(t.left[i].station);
    if (i < static_cast<std::size_t>(t.leftCount)) stations.push_back((t.left[i].station + t.left[i + 1].station) / 2.0);
  }
  checkRates(t, stations);

  // Elevations that take their cross slope from the superelevation.
  if (job.profile.count >= 2) {
    job.vertical->superelevationSlope = true;
    for (const double slopeDistance : {-12.5, 0.0, 12.5}) {
      job.vertical->slopeDistance = slopeDistance;
      for (const double s : stations) job.at(s);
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

  Job job;
  fuzzProfile(job, contents, acceptance.dataStart);
  fuzzSuperelevation(job, contents, acceptance.dataStart);
  return 0;
}
