// stakeout's speed as the surveyor sees it, the real binaries timed from
// outside, whole process, output to a file:
// - stake: 100,000 points at interval 0.5 along a 50 km tangent, 5 to the
//   right, by `stakeout stake` (with its sheet) and by ROUTEGEN's A command
//   on a fresh copy of the same job (aim: stakeout at most 1.3 times ROUTEGEN);
// - check: 100,000 measured points along a road whose baseline has 200
//   entries (66 curves with tangents between), by `stakeout check`.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"

namespace {

constexpr int pointCount = 100000;
constexpr double tangentLength = 50000.0;
constexpr int curveCount = 66;  // 1 + 3 x 66 + 1 = 200 baseline entries

double timeRun(const char* binary, std::vector<std::string> words, const std::string& folder,
               const std::string& input, const std::string& output) {
  words.insert(words.begin(), binary);
  return bench::timeProcess(words, folder, input, output);
}

// Points 1 and 2, the ends of a tangent due north, and a profile with one
// vertical curve, as the staking benchmark has them.
bool writeTangentJob(const std::string& folder) {
  const std::string points = bench::header(2, 1) + bench::record(1, 10000.0, 5000.0) +
                             bench::record(2, 10000.0 + tangentLength, 5000.0);
  return bench::writeFile(folder + "/STAKE.cr5", points) &&
         bench::writeFile(folder + "/STAKE.SEQ", "Baseline. 1 2\r\n") &&
         bench::writeFile(folder + "/STAKE.PVI", "0,100,0\r\n25000,150,400\r\n50000,120,0\r\n");
}

bool stakedAll(const std::string& folder) {
  const auto size = std::filesystem::file_size(folder + "/STAKE.cr5");
  if (size == 38 + 45 * static_cast<std::uintmax_t>(2 + pointCount)) return true;
  std::fprintf(stderr, "%ju records staked, expected %d\n", (size - 38) / 45 - 2, pointCount);
  return false;
}

const std::string lastStation = std::to_string((pointCount - 1) * 0.5);

double timeRoutegen(const std::string& folder) {
  const std::string script = "STAKE\n1\n1\nSTAKE\n3\n0\n5\n\nA0.5\n0\n" + lastStation + "\n\nE";
  if (!writeTangentJob(folder) || !bench::writeFile(folder + "/script.txt", script)) return -1;
  const double seconds = timeRun(ROUTEGEN_BINARY, {}, folder, folder + "/script.txt", folder + "/screen.txt");
  return seconds > 0 && stakedAll(folder) ? seconds : -1;
}

double timeStake(const std::string& folder) {
  if (!writeTangentJob(folder)) return -1;
  const double seconds = timeRun(STAKEOUT_BINARY,
                                 {"stake", "STAKE.cr5", "--lines", "1", "--station", "0", "--pvi", "STAKE.PVI",
                                  "--from", "0", "--to", lastStation, "--every", "0.5", "--offset", "5",
                                  "--sheet", "sheet.csv"},
                                 folder, "", folder + "/sheet.txt");
  return seconds > 0 && stakedAll(folder) ? seconds : -1;
}

// The winding road: tangents of 150 due... each followed by a curve of 20
// degrees and radius 400, turning right and left by turns.
struct Walker {
  double n = 20000, e = 20000, heading = 1.0;  // radians clockwise from north
  std::string records;
  std::string sequence = "Winding road.";
  std::vector<std::pair<double, double>> corners;  // the baseline points, for placing measured points
  int number = 0;
  void point(double pn, double pe, bool radius) {
    records += bench::record(++number, pn, pe);
    sequence += " " + std::string(radius ? "-" : "") + std::to_string(number);
    if (!radius) corners.emplace_back(pn, pe);
  }
};

bool writeWindingJob(const std::string& folder) {
  Walker w;
  w.point(w.n, w.e, false);
  for (int c = 0; c < curveCount; ++c) {
    w.n += 150 * std::cos(w.heading);
    w.e += 150 * std::sin(w.heading);
    w.point(w.n, w.e, false);  // the PC
    const int side = c % 2 == 0 ? 1 : -1;
    const double toCentre = w.heading + side * M_PI / 2, radius = 400, turn = 20 * M_PI / 180;
    const double rn = w.n + radius * std::cos(toCentre), re = w.e + radius * std::sin(toCentre);
    w.point(rn, re, true);
    const double fromCentre = toCentre + M_PI + side * turn;
    w.n = rn + radius * std::cos(fromCentre);
    w.e = re + radius * std::sin(fromCentre);
    w.heading += side * turn;
    w.point(w.n, w.e, false);  // the PT
  }
  w.n += 150 * std::cos(w.heading);
  w.e += 150 * std::sin(w.heading);
  w.point(w.n, w.e, false);
  std::string csv = "Point,Northing,Easting,Elevation,Description\r\n";
  for (int i = 0; i < pointCount; ++i) {
    // Along the chords between the baseline points, a little to either side.
    const std::size_t k = static_cast<std::size_t>(i) % (w.corners.size() - 1);
    const double f = static_cast<double>(i / static_cast<int>(w.corners.size() - 1)) * (w.corners.size() - 1) / pointCount;
    const double pn = w.corners[k].first + f * (w.corners[k + 1].first - w.corners[k].first) + (i % 7 - 3);
    const double pe = w.corners[k].second + f * (w.corners[k + 1].second - w.corners[k].second) + (i % 5 - 2);
    char line[128];
    std::snprintf(line, sizeof line, "%d,%.4f,%.4f,%.3f,M\r\n", 1000 + i, pn, pe, 100.0 + (i % 11) * 0.01);
    csv += line;
  }
  return bench::writeFile(folder + "/WIND.cr5", bench::header(w.number, 1) + w.records) &&
         bench::writeFile(folder + "/WIND.SEQ", w.sequence + "\r\n") &&
         bench::writeFile(folder + "/WIND.PVI", "0,100,0\r\n10000,110,400\r\n40000,100,0\r\n") &&
         bench::writeFile(folder + "/measured.csv", csv);
}

double timeCheck(const std::string& folder) {
  if (!writeWindingJob(folder)) return -1;
  return timeRun(STAKEOUT_BINARY,
                 {"check", "WIND.cr5", "--lines", "1", "--station", "0", "--pvi", "WIND.PVI", "--vertical", "-2%",
                  "measured.csv", "-o", "report.csv"},
                 folder, "", folder + "/summary.txt");
}

}  // namespace

int main() {
  int status = bench::runInTempFolder(
      "stakeout-stake-bench",
      [](const std::string& folder) {
        return bench::bestOfThree([&] { return timeRoutegen(folder); }, [&] { return timeStake(folder); });
      },
      [](const bench::BestTimes& best) {
        std::printf("stakeout stake of %d points, whole process: %.3f s\n", pointCount, best.second);
        std::printf("routegen A of the same points, whole process: %.3f s\n", best.first);
        std::printf("ratio: %.2f (aim at most 1.3)\n", best.second / best.first);
      });
  status |= bench::runInTempFolder(
      "stakeout-check-bench",
      [](const std::string& folder) {
        return bench::bestOfThree([&] { return timeCheck(folder); }, [&] { return timeCheck(folder); });
      },
      [](const bench::BestTimes& best) {
        std::printf("stakeout check of %d measured points against 200 baseline entries: %.3f s (%.1f us a point)\n",
                    pointCount, std::min(best.first, best.second),
                    std::min(best.first, best.second) * 1e6 / pointCount);
      });
  return status;
}
