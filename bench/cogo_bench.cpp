// cogo's speed on 1,000,000 points, timed from outside on the real binary:
// `cogo import` of a CSV into a new coordinate file and `cogo export` of that
// file back to CSV. For comparison, the same bytes read and written without
// parsing: for the import the CSV read whole and the coordinate file written
// one record a write, for the export the coordinate file read whole and the
// CSV written at once, each synced to the disk and renamed into place as
// cogo's files are. The aim is at most 4 times the comparison.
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

// Runs cogo with the words, standard output thrown away; the seconds it took,
// or -1 when it failed.
double timeCogo(const std::vector<std::string>& words) {
  std::vector<std::string> command{COGO_BINARY};
  command.insert(command.end(), words.begin(), words.end());
  return bench::timeProcess(command, "", "", "/dev/null");
}

bool readWhole(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[1 << 16];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return n == 0;
}

// Writes pieces of the given size (the whole when 0) at their offsets, syncs
// and renames into place.
bool writeInPieces(const std::string& path, const std::string& bytes, std::size_t piece) {
  const std::string staged = path + ".staged";
  const int fd = open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  if (piece == 0) piece = bytes.size();
  bool written = true;
  for (std::size_t at = 0; at < bytes.size() && written; at += piece) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    written = pwrite(fd, bytes.data() + at, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  }
  written = fsync(fd) == 0 && written;
  return close(fd) == 0 && written && std::rename(staged.c_str(), path.c_str()) == 0;
}

// Reads one file whole and writes the bytes of the other as cogo would.
double timeBareCopy(const std::string& from, const std::string& like, const std::string& to,
                    std::size_t piece) {
  std::string model, bytes;
  if (!readWhole(like, model)) return -1;
  const auto start = std::chrono::steady_clock::now();
  if (!readWhole(from, bytes) || !writeInPieces(to, model, piece)) return -1;
  return bench::secondsSince(start);
}

void report(const char* what, long points, double seconds, double bare) {
  std::printf("%s %ld points: %.3f s, bare read and write %.3f s, ratio %.2f (aim at most 4)\n", what, points,
              seconds, bare, seconds / bare);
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
    const double imported = timeCogo({"import", csv, cr5});
    const double exported = timeCogo({"export", cr5, "-o", folder + "/back.csv"});
    const double bareImport = timeBareCopy(csv, cr5, folder + "/bare.cr5", routegen::recordSize);
    const double bareExport = timeBareCopy(cr5, folder + "/back.csv", folder + "/bare.csv", 0);
    if (imported < 0 || exported < 0 || bareImport < 0 || bareExport < 0) {
      std::fprintf(stderr, "benchmark run failed\n");
    } else {
      report("import", points, imported, bareImport);
      report("export", points, exported, bareExport);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
