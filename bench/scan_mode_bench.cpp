// Scan-mode speed: a coordinate file of 100,000 records whose baseline points
// stand at its end, and an O run of 1,000 stations, once on a scan-mode file
// (records in no particular order) and once on the same records in direct
// mode. Prints both times and their ratio; scan mode should cost no more than
// twice direct mode.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.hpp"
#include "routegen/exports/staking_screens.hpp"
#include "routegen/staking/run_parameters.hpp"
#include "routegen/staking/stake.hpp"

namespace {

constexpr int recordCount = 100000;
constexpr int stationCount = 1000;
constexpr double tangentLength = 2000.0;

// Filler points 1..recordCount-2, then the two ends of the baseline tangent.
std::string jobBytes(bool scanMode) {
  std::string bytes = bench::header(recordCount, scanMode ? -1 : 1);
  for (int n = 1; n <= recordCount - 2; ++n) bytes += bench::record(n, 1000.0 + n, 2000.0 + n);
  bytes += bench::record(recordCount - 1, 50000.0, 50000.0);
  bytes += bench::record(recordCount, 50000.0, 50000.0 + tangentLength);
  return bytes;
}

// The points follow the last one, so no point-number question comes up; were
// one to, a point is never written over, the search starts after it and a
// number far on is taken, and the count of points at the end tells.
class OnwardNumbers : public routegen::PointNumberQuestions {
 public:
  bool overwriteOccupied(std::int32_t, bool) override { return false; }
  std::int32_t searchStart(std::int32_t start, std::int32_t) override { return start; }
  bool proceedBeyondEnd(std::int32_t, std::int64_t) override { return true; }
  std::int32_t nextPointNumber(std::int32_t next, std::int32_t) override { return next; }
};

double timeOddStations(const std::string& folder, bool scanMode) {
  const std::string path = folder + (scanMode ? "/SCAN.cr5" : "/DIRECT.cr5");
  if (!bench::writeFile(path, jobBytes(scanMode))) return -1;
  std::FILE* screen = std::fopen((folder + "/screen.txt").c_str(), "w");
  if (!screen) return -1;
  bench::FileConsole console(screen);
  routegen::Road road;
  routegen::RunParameters run;
  routegen::StakingPlace place;
  OnwardNumbers pointNumbers;
  routegen::ScreenReport report(console);
  routegen::StoringOutput storing(pointNumbers, report, road.coordinates, road.baseline, run.nextPointNumber);
  if (road.coordinates.open(path) != routegen::HeaderRead::ok) return -1;
  road.baseline.entry[1] = recordCount - 1;
  road.baseline.entry[2] = recordCount;
  run.nextPointNumber = recordCount + 1;
  run.offsets.horizontal = 3.5;
  road.profile.inUse = false;
  road.profile.row[1].station = routegen::endMarker;

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < stationCount; ++i) {
    const double station = i * (tangentLength / stationCount);
    place = routegen::stake(road, run.startStation, {{routegen::TraversalMode::oddStation, station, station, 0.0}, run.offsets},
                            place, storing);
  }
  const double seconds = bench::secondsSince(start);
  std::fclose(screen);
  road.coordinates.close();
  if (run.nextPointNumber != recordCount + 1 + stationCount) return -1;
  return seconds;
}

}  // namespace

int main() {
  return bench::runInTempFolder(
      "scan-bench",
      [](const std::string& folder) {
        return bench::bestOfThree([&] { return timeOddStations(folder, false); },
                                  [&] { return timeOddStations(folder, true); });
      },
      [](const bench::BestTimes& best) {
        std::printf("O run of %d stations, %d records, direct mode: %.3f s\n", stationCount, recordCount, best.first);
        std::printf("the same in scan mode: %.3f s\n", best.second);
        std::printf("ratio: %.2f (target at most 2)\n", best.second / best.first);
      });
}
