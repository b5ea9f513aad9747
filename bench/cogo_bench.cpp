// cogo's speed on 1,000,000 points, timed from outside on the real binary:
// `cogo import` of a CSV into a new coordinate file and `cogo export` of that
// file back to CSV, each against a plain `cp` of its input file (the best of
// three runs of each). The aims: the import at most 6 times the copy of the
// CSV, the export at most 4 times the copy of the coordinate file.
//
//   cogo_bench [POINTS]
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"

namespace {

constexpr long defaultPoints = 1000000;

// Points along a road, with descriptions of several lengths (two of them
// quoted) and every seventh without elevation.
std::string csvOf(long points) {
  const char* descriptions[] = {"CL",   "EP LEFT", "EP RIGHT", "\"SHOULDER, LEFT\"", "\"\"\"A\"\" FRAME\"",
                                "BM 12"};
  std::string csv = "Point,Northing,Easting,Elevation,Description\r\n";
  for (long i = 1; i <= points; ++i) {
    char elevation[32] = "";
    if (i % 7 != 0) std::snprintf(elevation, sizeof elevation, "%.3f", 100.0 + i * 1e-3);
    char line[160];
    std::snprintf(line, sizeof line, "%ld,%.17g,%.17g,%s,%s\r\n", i, 5000.0 + i * 0.731, 20000.0 - i * 0.4127,
                  elevation, descriptions[i % 6]);
    csv += line;
  }
  return csv;
}

// The best of three runs of cogo and of cp, alternating; the files each run
// makes are removed before the next.
bench::BestTimes timeAgainstCopy(const std::vector<std::string>& cogoWords, const std::string& made,
                                 const std::string& input, const std::string& copy) {
  std::vector<std::string> words{COGO_BINARY};
  words.insert(words.end(), cogoWords.begin(), cogoWords.end());
  return bench::bestOfThree(
      [&] {
        std::remove(made.c_str());
        return bench::timeProcess(words, "", "", "/dev/null");
      },
      [&] {
        std::remove(copy.c_str());
        return bench::timeProcess({"/bin/cp", input, copy}, "", "", "/dev/null");
      });
}

void report(const char* what, long points, const bench::BestTimes& times, const char* copied, double aim) {
  std::printf("%s %ld points: %.3f s, cp of the %s %.3f s, ratio %.2f (aim at most %.0f)\n", what, points,
              times.first, copied, times.second, times.first / times.second, aim);
}

}  // namespace

int main(int argc, char** argv) {
  const long points = argc > 1 ? std::atol(argv[1]) : defaultPoints;
  std::string pattern = (std::filesystem::temp_directory_path() / "cogo-bench-XXXXXX").string();
  if (points <= 0 || !mkdtemp(pattern.data())) return 0;
  const std::string folder = pattern, csv = folder + "/points.csv", cr5 = folder + "/ROAD.cr5";
  if (!bench::writeFile(csv, csvOf(points))) {
    std::fprintf(stderr, "cannot write %s\n", csv.c_str());
  } else {
    const bench::BestTimes imported = timeAgainstCopy({"import", csv, cr5}, cr5, csv, folder + "/copy.csv");
    const bench::BestTimes exported =
        timeAgainstCopy({"export", cr5, "-o", folder + "/back.csv"}, folder + "/back.csv", cr5, folder + "/copy.cr5");
    if (imported.first <= 0 || exported.first <= 0) {
      std::fprintf(stderr, "benchmark run failed\n");
    } else {
      report("import", points, imported, "CSV", 6);
      report("export", points, exported, "coordinate file", 4);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
