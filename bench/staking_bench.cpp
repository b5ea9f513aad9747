// Staking speed: 100,000 points at interval 0.5 along a 50 km tangent into a
// direct-mode coordinate file, with the screen lines going to a file, against
// the bare writes the job must make (per point one pwrite of the header's last
// point number and one of the record). Prints both times and their ratio; the
// staking should cost less than 1.5 times the bare writes.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_support.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/alignment/traversal.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace {

constexpr int pointCount = 100000;
constexpr double interval = 0.5;
constexpr double tangentLength = 50000.0;

// Direct mode, points 1 and 2: the ends of a tangent due north.
void writeJobFile(const std::string& path) {
  const std::string bytes = bench::header(2, 1) + bench::record(1, 10000.0, 5000.0) +
                            bench::record(2, 10000.0 + tangentLength, 5000.0);
  if (!bench::writeFile(path, bytes)) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

double timeStaking(const std::string& folder) {
  std::string path = folder + "/STAKE.cr5";
  writeJobFile(path);
  std::FILE* screen = std::fopen((folder + "/screen.txt").c_str(), "w");
  if (!screen) return -1;
  bench::FileConsole console(screen);
  routegen::Road road;
  routegen::RunParameters run;
  routegen::TraversalState place;
  routegen::StoringOutput storing(console, road.coordinates, run.nextPointNumber);
  if (routegen::readCoordinateHeader(road.coordinates, path) != routegen::HeaderRead::ok) return -1;
  road.baseline.entry[1] = 1;
  road.baseline.entry[2] = 2;
  run.nextPointNumber = 3;
  run.horizontalOffset = 5.0;
  // A profile of three PVIs with one vertical curve.
  routegen::ProfileTable& profile = road.profile;
  profile.row[1] = {0, 100, 0};
  profile.row[2] = {25000, 150, 400};
  profile.row[3] = {tangentLength, 120, 0};
  profile.row[4].station = routegen::endMarker;
  profile.count = 3;
  profile.inUse = true;

  auto start = std::chrono::steady_clock::now();
  routegen::traverseBaseline(road, run, place, {routegen::TraversalMode::allStations, 0.0, (pointCount - 1) * interval, interval},
                            storing);
  double seconds = bench::secondsSince(start);

  std::fclose(screen);
  routegen::closeCoordinateFile(road.coordinates);
  if (run.nextPointNumber != 3 + pointCount) {
    std::fprintf(stderr, "staked %d points, expected %d\n", run.nextPointNumber - 3, pointCount);
    return -1;
  }
  return seconds;
}

double timeBareWrites(const std::string& folder) {
  std::string path = folder + "/BARE.cr5";
  writeJobFile(path);
  int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return -1;
  std::string bytes = bench::record(3, 10000.0, 5005.0);
  auto start = std::chrono::steady_clock::now();
  for (std::int32_t i = 0; i < pointCount; ++i) {
    std::int32_t number = 3 + i;
    std::memcpy(bytes.data(), &number, 4);
    if (pwrite(fd, &number, 4, 30) != 4) return -1;
    if (pwrite(fd, bytes.data(), bytes.size(), 38 + 45 * static_cast<off_t>(number - 1)) != 45) return -1;
  }
  double seconds = bench::secondsSince(start);
  close(fd);
  return seconds;
}

}  // namespace

int main() {
  return bench::runInTempFolder(
      "staking-bench",
      [](const std::string& folder) {
        return bench::bestOfThree([&] { return timeBareWrites(folder); }, [&] { return timeStaking(folder); });
      },
      [](const bench::BestTimes& best) {
        std::printf("staking %d points: %.3f s\n", pointCount, best.second);
        std::printf("bare writes (2 pwrites per point): %.3f s\n", best.first);
        std::printf("ratio: %.2f (target below 1.5)\n", best.second / best.first);
      });
}
