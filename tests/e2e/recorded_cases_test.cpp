// The end-to-end cases kept as data: every folder under tests/e2e/cases is one
// run of ROUTEGEN in scripted mode (cases/README.md tells how one is laid
// out), checked here byte for byte: the whole screen, the exit status and
// every file in the job folder after the run. With E2E_REWRITE=1 in the
// environment the run is recorded into its folder instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/coordinate_fixture.hpp"
#include "support/cr5_listing.hpp"
#include "support/run_program.hpp"
#include "support/visible_text.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::writeBytes;

const fs::path casesFolder = E2E_CASES_DIR;
const std::string listingSuffix = ".listing";
constexpr double runTimeoutSeconds = 30;

// The files of a job folder by their paths within it; `listed` names those
// kept in the case as listings of coordinate files.
struct JobFiles {
  std::map<std::string, std::string> bytes;
  std::set<std::string> listed;
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every regular file under folder; in a case folder a NAME.listing stands for
// the coordinate file NAME.
JobFiles filesUnder(const fs::path& folder, bool inCase) {
  JobFiles files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().lexically_relative(folder).string();
    std::string bytes = readBytes(entry.path().string());
    if (inCase && endsWith(name, listingSuffix)) {
      name.resize(name.size() - listingSuffix.size());
      bytes = testing_support::coordinateFileOfListing(bytes);
      files.listed.insert(name);
    }
    files.bytes[name] = bytes;
  }
  return files;
}

void writeFiles(const fs::path& folder, const JobFiles& files) {
  for (const auto& [name, bytes] : files.bytes) {
    fs::create_directories((folder / name).parent_path());
    writeBytes((folder / name).string(), bytes);
  }
}

// A file as the case keeps it: a coordinate file as its listing, any other
// file as visible text. Both forms are one to one, so two files are equal
// exactly when their forms are.
std::string shownForm(const JobFiles& files, const std::string& name, const std::string& bytes) {
  return files.listed.count(name) ? testing_support::listingOfCoordinateFile(bytes)
                                  : testing_support::visibleText(bytes);
}

struct Recording {
  std::string screen;
  int status;
  JobFiles after;  // the job folder after the run
};

Recording runCase(const fs::path& folder, const JobFiles& job) {
  testing_support::TempFolder run;
  writeFiles(run.path(), job);
  const std::string script = testing_support::bytesOfVisibleText(readBytes((folder / "script").string()));
  const auto result = testing_support::runProgram(ROUTEGEN_BINARY, run.path(), script, runTimeoutSeconds);
  EXPECT_FALSE(result.timedOut) << "the run was killed after " << runTimeoutSeconds << " s";
  return {result.output, result.status, filesUnder(run.path(), false)};
}

// The job folder the case expects after its run: the job's files, with those
// in expected/ added or put in their place.
JobFiles expectedAfter(const fs::path& folder, const JobFiles& job) {
  JobFiles files = job;
  const JobFiles changed = filesUnder(folder / "expected", true);
  for (const auto& [name, bytes] : changed.bytes) files.bytes[name] = bytes;
  files.listed.insert(changed.listed.begin(), changed.listed.end());
  return files;
}

void compareFiles(const JobFiles& expected, const JobFiles& after) {
  std::set<std::string> names;
  for (const auto* files : {&expected, &after})
    for (const auto& entry : files->bytes) names.insert(entry.first);
  for (const auto& name : names) {
    const auto want = expected.bytes.find(name), got = after.bytes.find(name);
    if (want == expected.bytes.end()) {
      ADD_FAILURE() << name << " was made by the run but is not in expected/";
    } else if (got == after.bytes.end()) {
      ADD_FAILURE() << name << " is gone after the run";
    } else if (want->second != got->second) {
      EXPECT_EQ(shownForm(expected, name, want->second), shownForm(expected, name, got->second)) << "the file " << name;
    }
  }
}

// Writes screen, status and expected/ from the run: expected/ gets every file
// the run made or changed.
void rewriteCase(const fs::path& folder, const JobFiles& job, const Recording& run) {
  writeBytes((folder / "screen").string(), testing_support::visibleText(run.screen));
  writeBytes((folder / "status").string(), std::to_string(run.status) + "\n");
  fs::remove_all(folder / "expected");
  for (const auto& [name, before] : job.bytes)
    if (run.after.bytes.count(name) == 0) ADD_FAILURE() << name << " is gone after the run: expected/ cannot say so";
  for (const auto& [name, bytes] : run.after.bytes) {
    const auto before = job.bytes.find(name);
    if (before != job.bytes.end() && before->second == bytes) continue;
    const fs::path path = folder / "expected" / name;
    fs::create_directories(path.parent_path());
    if (job.listed.count(name) == 0) {
      writeBytes(path.string(), bytes);
      continue;
    }
    const std::string listing = testing_support::listingOfCoordinateFile(bytes);
    writeBytes(path.string() + listingSuffix, listing);
    EXPECT_EQ(testing_support::coordinateFileOfListing(listing), bytes) << name << " has no listing that gives it back";
  }
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(casesFolder, error))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RecordedCase : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedCase, GivesItsScreenStatusAndFiles) {
  const fs::path folder = casesFolder / GetParam();
  const JobFiles job = filesUnder(folder / "job", true);
  const Recording run = runCase(folder, job);
  const char* rewrite = std::getenv("E2E_REWRITE");
  if (rewrite != nullptr && std::string(rewrite) == "1") {
    rewriteCase(folder, job, run);
    return;
  }
  const std::string screen = testing_support::bytesOfVisibleText(readBytes((folder / "screen").string()));
  EXPECT_EQ(testing_support::visibleText(screen), testing_support::visibleText(run.screen)) << "the screen";
  EXPECT_EQ(std::stoi(readBytes((folder / "status").string())), run.status) << "the exit status";
  compareFiles(expectedAfter(folder, job), run.after);
}

INSTANTIATE_TEST_SUITE_P(CaseFolder, RecordedCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
