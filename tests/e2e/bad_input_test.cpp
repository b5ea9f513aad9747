// The bad-input sweep: every input file of a job replaced in turn by an
// empty, cut, binary, huge-line or wrong-but-plausible version, and standard
// input cut off at every byte of a good session. Whatever they are fed, the
// programs may refuse or stop with status 0, 1 or 2, but never crash, hang or
// leave a coordinate file with a broken record or a header that has moved.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "e2e/job.hpp"
#include "geosend/simulated_instrument.hpp"

namespace {

using e2e::Job;
using testing_support::FixturePoint;
using testing_support::int32At;
using testing_support::readBytes;
using testing_support::writeBytes;

using Outcome = testing_support::RunResult;

// What is wrong with how a run ended: a hang, a crash, a status outside 0-2,
// or (in a sanitizer build) a report of a bad memory access or undefined behaviour.
std::string endingFault(const Outcome& run) {
  for (const char* mark : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"}) {
    const auto at = run.output.find(mark);
    if (at != std::string::npos) return "sanitizer report: " + run.output.substr(at, run.output.find('\n', at) - at);
  }
  if (run.timedOut) return "hung (killed at the time limit)";
  if (run.status >= 128) return "crashed with signal " + std::to_string(run.status - 128);
  if (run.status > 2) return "ended with status " + std::to_string(run.status);
  return "";
}

// What a run did to the coordinate file that held `before`: records written
// only whole and at their places, none left as zeros (a hole that reads as
// point 0), header bytes 0-29 and 34-37 untouched, the last point number
// covering every record written.
std::string coordinateDamage(const std::string& before, const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return "the coordinate file is gone";
  const auto size = static_cast<std::size_t>(info.st_size);
  const bool wasWhole = before.size() >= 38 && (before.size() - 38) % 45 == 0;
  if (size < before.size()) return "the coordinate file shrank to " + std::to_string(size) + " bytes";
  if (wasWhole && (size - 38) % 45 != 0) return "file length " + std::to_string(size) + " is not 38 + 45 k";
  if (size > (256u << 20)) return "the coordinate file grew to " + std::to_string(size) + " bytes";
  const std::string after = readBytes(path);
  if (before.size() < 38) return after == before ? "" : "a file too short for a header was written to";
  if (after.compare(0, 30, before, 0, 30) != 0 || after.compare(34, 4, before, 34, 4) != 0)
    return "header bytes 0-29 or 34-37 changed";
  const std::int32_t first = int32At(before, 34), last = int32At(after, 30);
  for (std::size_t offset = 38; offset < after.size(); offset += 45) {
    if (offset < before.size() && after.compare(offset, 45, before, offset, 45) == 0) continue;
    if (offset + 45 > after.size()) return "a partial record at offset " + std::to_string(offset);
    if (after.compare(offset, 45, std::string(45, '\0')) == 0) return "a zero record at offset " + std::to_string(offset);
    const std::int64_t number =
        first == -1 ? int32At(after, offset) : std::int64_t{first} + static_cast<std::int64_t>((offset - 38) / 45);
    if (first == -1 && number == -1) continue;
    if (number > last)
      return "point " + std::to_string(number) + " written beyond the last point number " + std::to_string(last);
  }
  return "";
}

// Runs every task on a few threads; each returns its failure text, empty when it passed.
std::vector<std::string> runInParallel(const std::vector<std::function<std::string()>>& tasks) {
  std::vector<std::string> failures(tasks.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < 8; ++w)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < tasks.size();) failures[i] = tasks[i]();
    });
  for (auto& worker : workers) worker.join();
  return failures;
}

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

const std::string twoMegabytes(2u << 20, 'x');
const std::string twoMegabytesOfBlanks(2u << 20, ' ');

// ---------------------------------------------------------------- ROUTEGEN

// A tangent east, a clockwise quarter circle of radius 100 and a tangent
// south; points 1-5 in a direct-mode file whose last point is 10.
std::vector<FixturePoint> goodPoints(std::int64_t base = 0) {
  auto n = [&](int k) { return static_cast<std::int32_t>(base + k); };
  return {{n(1), 1000, 1000, 100, "START"}, {n(2), 1000, 1100, 0, "PC"}, {n(3), 900, 1100, 0, "RP"},
          {n(4), 900, 1200, 0, "PT"}, {n(5), 700, 1200, 0, "END"}};
}
std::string baselineOf(std::int64_t base) {
  auto n = [&](int k) { return std::to_string(base + k); };
  return "Baseline. " + n(1) + " " + n(2) + " -" + n(3) + " " + n(4) + " " + n(5) + "\n";
}

void writeGoodJob(Job& job) {
  job.writePoints(goodPoints(), 10);
  job.writeText("ROAD.SEQ", baselineOf(0));
  job.writeText("ROAD.PVI", "0,100,0\n150,102,100\n1000,104,0\n");
  job.writeText("ROAD.SUP", "0,-0.02,1\n400,-0.02,1\n0,-0.02,-1\n400,-0.02,-1\n");
}

// A direct-mode file whose records run from `first`, its header claiming
// `last`. The road's points are 1-5 when the file can hold them (or
// first..first+4 for a first point above 1), and the baseline names them.
void writeRecordsFrom(Job& job, std::int32_t first, std::int32_t last) {
  const std::int64_t base = first > 1 ? std::int64_t{first} - 1 : 0;
  const std::int64_t end = first > -1000 ? std::max<std::int64_t>(std::int64_t{first} + 9, 10) : std::int64_t{first} + 9;
  const auto points = goodPoints(base);
  std::vector<FixturePoint> records;
  for (std::int64_t n = first; n <= end; ++n) {
    const std::int64_t k = n - base - 1;
    records.push_back(k >= 0 && k < 5 ? points[static_cast<std::size_t>(k)] : FixturePoint{});
  }
  testing_support::writeCoordinateFile(job.coordinates(), first, last, records);
  job.writeText("ROAD.SEQ", baselineOf(base));
}

// Start-up to the main menu (a horizontal offset of 5 and the superelevation
// form "S" of the vertical offset), then A, O, G, the point list, the road
// design file and "E". `afterPvi` answers warnings that wait for a key.
std::string session(const std::string& afterPvi = "") {
  return "road\n1\n\nroad\n" + afterPvi + "\n\n5\nS\n\n" + "A50\n0\n200\n\nO150\n50\n\nGroad.rl\nTProad\nTRroad\n E";
}

// Parameters menu, an occupied number searched past, a number far beyond the
// end confirmed: the dialogues that the main session does not reach.
const std::string dialogueSession = "road\n1\n\nroad\n2\n\n\n\nCp3\ns10\nh-2\nvn\nxeO20\nS\n\n\nCp80\neO30\nY\n\nE";

struct Variant {
  const char* name;
  std::function<void(Job&)> spoil;  // replaces one file of the good job
  std::string afterPvi = "";        // keys for the warnings this file causes
  bool reachesMenu = false;         // the start-up must still end at the main menu
};

auto bytesOf(const char* file, std::string bytes) {
  return [file, bytes](Job& job) { writeBytes(job.folder.file(file), bytes); };
}
auto linesOf(const char* file, std::string lines) {
  return [file, lines](Job& job) { job.writeText(file, lines); };
}
auto recordsFrom(std::int32_t first, std::int32_t last) {
  return [first, last](Job& job) { writeRecordsFrom(job, first, last); };
}
// The good job with some points moved.
auto pointsAt(std::vector<FixturePoint> changed) {
  return [changed](Job& job) {
    auto points = goodPoints();
    for (const auto& p : changed) points[static_cast<std::size_t>(p.number - 1)] = p;
    job.writePoints(points, 10);
  };
}

// 300 points 10 apart along a line due east, and the given sequence file.
auto longRoad(std::string sequence) {
  return [sequence](Job& job) {
    std::vector<FixturePoint> points;
    for (int n = 1; n <= 300; ++n) points.push_back({n, 1000, 1000.0 + 10 * n, 0, "P"});
    job.writePoints(points, 300);
    job.writeText("ROAD.SEQ", sequence);
  };
}

std::string goodCoordinateFile() {
  Job job;
  writeGoodJob(job);
  return readBytes(job.coordinates());
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string manyEntries(int count, const std::function<std::string(int)>& entry) {
  std::string out;
  for (int i = 0; i < count; ++i) out += entry(i);
  return out;
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

std::vector<Variant> routegenVariants() {
  const std::string cr5 = goodCoordinateFile();
  const std::string pviHeader = std::string(8, ' ') + "pvi" + std::string(12, ' ') + "PVI FILE" + std::string(67, ' ');
  return {
      // The coordinate file.
      {"cr5 empty", bytesOf("ROAD.cr5", "")},
      {"cr5 cut in its header", bytesOf("ROAD.cr5", cr5.substr(0, 20))},
      {"cr5 cut in its last record", bytesOf("ROAD.cr5", cr5.substr(0, cr5.size() - 20)), "", true},
      {"cr5 binary", bytesOf("ROAD.cr5", randomBytes(1000, 1))},
      {"cr5 binary records", bytesOf("ROAD.cr5", cr5.substr(0, 38) + randomBytes(450, 2)), "", true},
      {"cr5 huge line", bytesOf("ROAD.cr5", twoMegabytes + "\n")},
      {"cr5 first point 2147483000", recordsFrom(2147483000, 2147483009), "", true},
      {"cr5 last point 2147483647", recordsFrom(int32Max - 9, int32Max), "", true},
      {"cr5 first point -5", recordsFrom(-5, 10), "", true},
      {"cr5 first point -2147483648", recordsFrom(int32Min, int32Min + 9), "", true},
      {"cr5 last point below the records", recordsFrom(1, 2), "", true},
      {"cr5 last point far above the records", recordsFrom(1, 100000), "", true},
      {"cr5 last point one above the records", recordsFrom(1, 11), "", true},
      {"cr5 last point 2147483647 over ten records", recordsFrom(1, int32Max), "", true},
      {"cr5 last point negative", recordsFrom(1, -7), "", true},
      {"cr5 scan mode, records reversed",
       [](Job& job) {
         auto points = goodPoints();
         std::vector<FixturePoint> records(points.rbegin(), points.rend());
         testing_support::writeCoordinateFile(job.coordinates(), -1, 10, records);
       },
       "", true},
      {"cr5 scan mode, last point 2147483647",
       [](Job& job) { testing_support::writeCoordinateFile(job.coordinates(), -1, int32Max, goodPoints()); }, "",
       true},
      {"cr5 NaN and infinite coordinates", pointsAt({{2, notANumber, 1100, 0, "PC"}, {4, 900, infinity, 0, "PT"}}), "", true},
      {"cr5 coordinates near 1e308", pointsAt({{2, 1000, 1e308, 0, "PC"}, {5, -1e308, 1200, 0, "END"}}), "", true},
      {"cr5 zero-length tangent", pointsAt({{2, 1000, 1000, 0, "PC"}}), "", true},
      {"cr5 curve of radius 0", pointsAt({{3, 1000, 1100, 0, "RP"}, {4, 1000, 1100, 0, "PT"}}), "", true},
      // The sequence file.
      {"SEQ empty", bytesOf("ROAD.SEQ", "")},
      {"SEQ cut in a token", bytesOf("ROAD.SEQ", "Baseline. 1 2 -")},
      {"SEQ binary", bytesOf("ROAD.SEQ", randomBytes(4096, 3))},
      {"SEQ huge line", linesOf("ROAD.SEQ", twoMegabytes + ". 1 2 -3 4 5\n"), "", true},
      {"SEQ range of 30000 entries, refused", linesOf("ROAD.SEQ", "Baseline. 1* 30000\n"), "", false},
      {"SEQ range pending at the end", linesOf("ROAD.SEQ", "Baseline. 1 2*\n"), "", true},
      {"SEQ 200 entries from a range", longRoad("Baseline. 1* 200\n"), "", true},
      {"SEQ 201 entries, refused", longRoad("Baseline. 1* 199 -200 201\n"), "", false},
      {"SEQ radius point as entry 200", longRoad("Baseline. 1* 199 -200\n"), "", true},
      {"SEQ range past 16 bits, refused", linesOf("ROAD.SEQ", "Baseline. 1 2 32760* 40000\n"), "", false},
      {"SEQ range across 16 bits", linesOf("ROAD.SEQ", "Baseline. 1 2 32760* 32900\n"), "", true},
      {"SEQ range past 32 bits", linesOf("ROAD.SEQ", "Baseline. 1 2147483646* 2147483649\n"), "", true},
      {"SEQ tokens beyond 2^31", linesOf("ROAD.SEQ", "Baseline. 1 2 4294967297 -99999999999999999999 5\n"), "",
       true},
      {"SEQ baseline begins with a radius point", linesOf("ROAD.SEQ", "Baseline. -3 2 4\n"), "", true},
      // Lines that give no point number are refused and asked again, until input ends.
      {"SEQ list of one -", linesOf("ROAD.SEQ", "Baseline. -\n")},
      {"SEQ no data at all", linesOf("ROAD.SEQ", "Baseline\n")},
      {"SEQ a single point", linesOf("ROAD.SEQ", "Baseline. 1\n"), "", true},
      {"SEQ 40000 lines", linesOf("ROAD.SEQ", repeated("Baseline. 1 2 -3 4 5\n", 40000)), "", true},
      {"SEQ 79-character lines with a wrong header count",
       linesOf("ROAD.SEQ", std::string(37, ' ') + "     1" + "    99" + std::string(30, ' ') + "\n" +
                               ("Baseline. 1 2 -3 4 5" + std::string(59, ' ') + "\n"))},
      // The profile.
      {"PVI empty", bytesOf("ROAD.PVI", "")},
      {"PVI cut in an item", bytesOf("ROAD.PVI", "0,100,0\r\n1000,11")},
      {"PVI binary", bytesOf("ROAD.PVI", randomBytes(4096, 4))},
      {"PVI huge line", linesOf("ROAD.PVI", "0,100,0\n" + twoMegabytesOfBlanks + "1000,110,0\n"), "", true},
      {"PVI NaN-like items", linesOf("ROAD.PVI", "0,nan,0\n500,inf,0\n1000,-infinity,0\n2000,NaN,0\n"), "", true},
      {"PVI exponents out of range", linesOf("ROAD.PVI", "0,100,0\n1e999,1e-999,0\n9e99999999999,1,0\n")},
      {"PVI values of 1e308", linesOf("ROAD.PVI", "-1e308,1e308,0\n0,-1e308,0\n1e308,1e308,0\n"), "", true},
      {"PVI stations out of order", linesOf("ROAD.PVI", "0,100,0\n600,101,0\n500,102,0\n")},
      {"PVI 500 entries",
       linesOf("ROAD.PVI", manyEntries(500, [](int i) { return std::to_string(i * 5) + ",100.5,0\n"; })), "", true},
      {"PVI header line only", linesOf("ROAD.PVI", pviHeader + "\n")},
      {"PVI curve of length 1e308", linesOf("ROAD.PVI", "0,100,0\n500,105,1e308\n1000,100,0\n")},
      {"PVI empty items only", linesOf("ROAD.PVI", ",,,,,,,,,\n\n\n"), "", true},
      // The superelevation file.
      {"SUP empty", bytesOf("ROAD.SUP", ""), " ", true},
      {"SUP cut in an item", bytesOf("ROAD.SUP", "0,-0.02,1\r\n400,-0.0"), "  ", true},
      {"SUP binary", bytesOf("ROAD.SUP", randomBytes(4096, 5))},
      {"SUP huge line",
       linesOf("ROAD.SUP", "0,-0.02,1\n" + twoMegabytesOfBlanks + "400,-0.02,1\n0,-0.02,-1\n400,-0.02,-1\n"), "",
       true},
      {"SUP right side only", linesOf("ROAD.SUP", "0,-0.02,1\n400,0.06,1\n"), " ", true},
      {"SUP left side only", linesOf("ROAD.SUP", "0,-0.02,-1\n400,0.06,-1\n"), " ", true},
      {"SUP NaN-like and 1e308 rates", linesOf("ROAD.SUP", "0,1e308,1\n400,-1e308,1\n0,nan,-1\n400,inf,-1\n"), "",
       true},
      {"SUP 500 entries",
       linesOf("ROAD.SUP",
               manyEntries(500, [](int i) { return std::to_string(i / 2 * 3) + ",0.0" + std::to_string(i % 9) +
                                                   (i % 2 ? ",-1\n" : ",1\n"); })),
       "", true},
      {"SUP all at one station", linesOf("ROAD.SUP", "0,0.02,1\n0,0.04,1\n0,0.02,-1\n0,0.04,-1\n"), "", true},
  };
}

std::string screenEnd(const Outcome& run) {
  return "; screen ends: " + run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 300));
}

// Runs ROUTEGEN on the good job with one file spoiled; the fault found, if
// any, by the common checks and then by `check`.
std::string sweepRoutegen(const std::function<void(Job&)>& spoil, const std::string& script,
                          const std::function<std::string(const Outcome&)>& check = {}) {
  Job job;
  writeGoodJob(job);
  if (spoil) spoil(job);
  const std::string before = readBytes(job.coordinates());
  const Outcome run = testing_support::runProgram(ROUTEGEN_BINARY, job.folder.path(), script, 20);
  std::string fault = endingFault(run);
  if (fault.empty()) fault = coordinateDamage(before, job.coordinates());
  if (fault.empty() && check) fault = check(run);
  return fault.empty() ? fault : fault + screenEnd(run);
}

void reportFailures(const std::vector<std::string>& names, const std::vector<std::string>& failures) {
  for (std::size_t i = 0; i < failures.size(); ++i)
    if (!failures[i].empty()) ADD_FAILURE() << names[i] << ": " << failures[i];
}

TEST(BadInput, EveryRoutegenInputFileSpoiledInTurn) {
  std::vector<std::string> names;
  std::vector<std::function<std::string()>> tasks;
  for (const Variant& v : routegenVariants()) {
    names.push_back(v.name);
    tasks.push_back([v] {
      return sweepRoutegen(v.spoil, session(v.afterPvi), [&v](const Outcome& run) -> std::string {
        const bool menu = run.output.find("G - Geodimeter Roadline\n") != std::string::npos;
        return v.reachesMenu && !menu ? "never reached the main menu" : "";
      });
    });
  }
  reportFailures(names, runInParallel(tasks));
}

// Cut at every byte, a session must end with "Input ended." and status 2 (or
// 0 when nothing is missing).
TEST(BadInput, RoutegenInputCutAtEveryByte) {
  std::vector<std::string> names;
  std::vector<std::function<std::string()>> tasks;
  for (const std::string& script : {session(), dialogueSession}) {
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
      const std::string input = script.substr(0, cut);
      names.push_back("input cut after " + std::to_string(cut) + " bytes: \"" + input + "\"");
      tasks.push_back([input, whole = cut == script.size()] {
        return sweepRoutegen({}, input, [whole](const Outcome& run) -> std::string {
          const bool ended = run.output.size() >= 13 && run.output.substr(run.output.size() - 13) == "Input ended.\n";
          if (whole) return run.status == 0 ? "" : "the whole session ended with " + std::to_string(run.status);
          return run.status == 2 && ended ? "" : "did not end with \"Input ended.\" and status 2";
        });
      });
    }
  }
  reportFailures(names, runInParallel(tasks));
}

// Each answer of the good session replaced in turn by a 100 kB line, a huge
// number or control bytes.
TEST(BadInput, RoutegenEveryAnswerSpoiledInTurn) {
  std::vector<std::string> lines;
  const std::string script = session();
  for (std::size_t from = 0, to; (to = script.find('\n', from)) != std::string::npos; from = to + 1)
    lines.push_back(script.substr(from, to - from));
  std::vector<std::string> names;
  std::vector<std::function<std::string()>> tasks;
  for (const std::string& answer : {std::string(100000, '7'), std::string("-1e308"), std::string("\x01\x7f\xff\x1b[A")}) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string input;
      for (std::size_t j = 0; j < lines.size(); ++j) input += (j == i ? answer : lines[j]) + "\n";
      input += script.substr(script.rfind('\n') + 1);
      names.push_back("line " + std::to_string(i + 1) + " \"" + lines[i] + "\" replaced by \"" + answer.substr(0, 12) + "\"");
      tasks.push_back([input] { return sweepRoutegen({}, input); });
    }
  }
  reportFailures(names, runInParallel(tasks));
}

// ---------------------------------------------------------------- GEOSEND

const std::string goodRoadline = "15=ROAD.RL\r\n80=0.000\r\n37=1000.000\r\n38=1000.000\r\n";

// GEOSEND uploads `roadline` to a simulated instrument that already holds
// ROAD (so the overwrite question comes), answering from script.
std::string sweepGeosend(const std::string& roadline, const std::string& script, bool whole) {
  testing_support::TempFolder folder;
  writeBytes(folder.file("ROAD.RL"), roadline);
  geosend_testing::SimulatedInstrument instrument(folder.path());
  writeBytes(instrument.file("ROAD"), goodRoadline);
  const Outcome run =
      testing_support::runProgram(GEOSEND_BINARY, folder.path(), script, 60, {{"GEOSEND_PORT", instrument.device()}});
  std::string fault = endingFault(run);
  if (fault.empty() && readBytes(folder.file("ROAD.RL")) != roadline) fault = "the Roadline file changed";
  if (fault.empty() && !whole && run.status != 2) fault = "status " + std::to_string(run.status) + " for a cut script";
  return fault.empty() ? fault : fault + screenEnd(run);
}

const std::string geosendScript = "road.rl\nROAD\nY";

TEST(BadInput, GeosendRoadlineFilesSpoiledInTurn) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"cut in a line", goodRoadline.substr(0, goodRoadline.size() - 7)},
      {"binary", randomBytes(600, 6)},
      {"huge line", "80=" + std::string(2u << 20, '7') + "\r\n"},
      {"commas and empty lines", "15=ROAD\r\n\r\n\r\n64=1.250,2\r\n   \r\n,,\r\n"},
      {"line feeds only", "15=ROAD\n80=0.000\n\n\n37=1.0\n"},
      {"carriage returns only", "15=ROAD\r80=0.000\r\r37=1.0\r"},
      {"control bytes", std::string("\x04\r\n\0\0\r\n15=A\x04", 12) + "B\r\n\x1b[2J\r\n"},
  };
  std::vector<std::string> names;
  std::vector<std::function<std::string()>> tasks;
  for (const auto& [name, bytes] : files) {
    names.push_back("Roadline file " + name);
    tasks.push_back([bytes = bytes] { return sweepGeosend(bytes, geosendScript, true); });
  }
  reportFailures(names, runInParallel(tasks));
}

TEST(BadInput, GeosendInputCutAtEveryByte) {
  std::vector<std::string> names;
  std::vector<std::function<std::string()>> tasks;
  for (std::size_t cut = 0; cut < geosendScript.size(); ++cut) {
    const std::string input = geosendScript.substr(0, cut);
    names.push_back("input cut after " + std::to_string(cut) + " bytes: \"" + input + "\"");
    tasks.push_back([input] { return sweepGeosend(goodRoadline, input, false); });
  }
  reportFailures(names, runInParallel(tasks));
}

}  // namespace
