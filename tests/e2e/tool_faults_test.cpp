// The tools (cogo, landxml, roadplot) under faults from outside: a file-size
// limit, standard output on a full device, Ctrl-C, SIGTERM, SIGHUP and
// SIGKILL at a point where a staged file exists, an import killed half-way,
// and inputs made to take all the memory there is.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/files/file_set.hpp"
#include "e2e/job.hpp"

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

struct Ended {
  int status = -1;  // 128 + signal when killed by one
  std::string out;
  std::string err;
};

// A tool run in folder with its limits set in the child first; standard
// output to outPath when one is given (a device such as /dev/full), else kept.
Ended runTool(const char* binary, const std::vector<std::string>& words, const std::string& folder,
              const std::function<void()>& limit = {}, const std::string& outPath = "") {
  TempFolder io;
  const std::string out = outPath.empty() ? io.file("out") : outPath, err = io.file("err");
  std::vector<std::string> all{binary};
  all.insert(all.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (auto& word : all) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int i = open("/dev/null", O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
              e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    if (limit) limit();
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), outPath.empty() ? readFile(out) : "",
          readFile(err)};
}

std::function<void()> fileSizeLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
}

using Folder = std::map<std::string, std::string>;

Folder contentsOf(const std::string& folder) { return testing_support::folderContents(folder); }

std::string csvOf(int first, int last) {
  std::string csv;
  for (int n = first; n <= last; ++n) {
    csv += std::to_string(n) + "," + std::to_string(5000 + n) + ".125," + std::to_string(2000 + n) + ".5,100,P" +
           std::to_string(n) + "\r\n";
  }
  return csv;
}

// A job for the tools: the straight road, and CSV files of points.
struct ToolJob {
  e2e::Job job;
  ToolJob() {
    job.writeStraightRoad();
    writeFile(file("more.csv"), csvOf(6, 2005));
  }
  std::string file(const std::string& name) const { return job.folder.file(name); }
  const std::string& path() const { return job.folder.path(); }
};

struct Limited {
  const char* what;
  const char* binary;
  std::vector<std::string> words;
  std::string message;  // on standard error
};

// A write past the limit fails (SIGXFSZ ignored, EFBIG) and is reported;
// every file of the folder keeps its bytes and no temporary file is left.
TEST(ToolFaults, AFileSizeLimitFailsTheWriteAndChangesNothing) {
  const std::vector<Limited> cases = {
      {"import into a new file", COGO_BINARY, {"import", "more.csv", "NEW.cr5"}, "cogo: NEW.cr5: File too large\n"},
      {"import into an existing file", COGO_BINARY, {"import", "more.csv", "ROAD.cr5"}, "cogo: ROAD.cr5: File too large\n"},
      {"export to a file", COGO_BINARY, {"export", "ROAD.cr5", "-o", "ROAD.SEQ"}, "cogo: ROAD.SEQ: File too large\n"},
      {"drawing", ROADPLOT_BINARY, {"ROAD.cr5", "--lines", "1", "--station", "0", "-o", "road.svg"},
       "roadplot: road.svg: File too large\n"},
      {"design import over a job", LANDXML_BINARY,
       {"import", LANDXML_FIXTURES "/right_turn.xml", "--dir", ".", "--job", "ROAD", "--force"},
       "landxml: ./ROAD.cr5: File too large\n"},
  };
  for (const Limited& c : cases) {
    SCOPED_TRACE(c.what);
    ToolJob job;
    if (std::string(c.what) == "export to a file") {
      // Enough points that the CSV cannot be under the limit.
      ASSERT_EQ(runTool(COGO_BINARY, {"import", "more.csv", "ROAD.cr5"}, job.path()).status, 0);
    }
    writeFile(job.file("road.svg"), "old drawing");
    const Folder before = contentsOf(job.path());
    const Ended ended = runTool(c.binary, c.words, job.path(), fileSizeLimit(200));
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, c.message);
    EXPECT_EQ(contentsOf(job.path()), before);
  }
}

TEST(ToolFaults, AFailedWriteToStandardOutputIsAFailure) {
  struct Case {
    const char* binary;
    std::vector<std::string> words;
    int manyPoints = 0;  // imported into MANY.cr5 first
  };
  const std::vector<Case> cases = {
      {COGO_BINARY, {"list", "ROAD.cr5"}},
      {COGO_BINARY, {"info", "ROAD.cr5"}},
      {COGO_BINARY, {"export", "ROAD.cr5"}},
      // Enough points for the export's threads, at work when the write fails.
      {COGO_BINARY, {"export", "MANY.cr5"}, 30000},
      {COGO_BINARY, {"--help"}},
      {LANDXML_BINARY, {"export", "ROAD.cr5", "--lines", "1", "--station", "0"}},
      {LANDXML_BINARY, {"list", LANDXML_FIXTURES "/right_turn.xml"}},
      {ROADPLOT_BINARY, {"ROAD.cr5", "--lines", "1", "--station", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    ToolJob job;
    if (c.manyPoints > 0) {
      writeFile(job.file("many.csv"), csvOf(1, c.manyPoints));
      ASSERT_EQ(runTool(COGO_BINARY, {"import", "many.csv", "MANY.cr5"}, job.path()).status, 0);
    }
    const Ended ended = runTool(c.binary, c.words, job.path(), {}, "/dev/full");
    const std::string tool = std::filesystem::path(c.binary).filename().string();
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, tool + ": standard output: No space left on device\n");
  }
}

// cogo import reading standard input, stopped while it waits for more: the
// copy of the input it keeps beside the coordinate file is there then. That
// it waits is known when it has taken every byte written to it so far.
class StoppedImport {
 public:
  explicit StoppedImport(const std::string& folder) : folder_(folder) {
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      if (dup2(in[0], 0) < 0 || dup2(quiet, 1) < 0 || dup2(quiet, 2) < 0 || chdir(folder.c_str()) != 0) _exit(126);
      close_range(3, ~0U, 0);
      execl(COGO_BINARY, COGO_BINARY, "import", "-", "NEW.cr5", static_cast<char*>(nullptr));
      _exit(127);
    }
    output_ = in[0];
    input_ = in[1];
    const std::string part = csvOf(1, 100);
    if (write(input_, part.data(), part.size()) < 0) ADD_FAILURE() << "no input written";
  }
  ~StoppedImport() {
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    if (status_ < 0) end(SIGKILL);
  }
  // Waits until the tool has read all that was written to it; then whether
  // a hidden file is in the folder.
  bool waitsWithAHiddenFile(double seconds = 20) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int unread = 1;
    while (std::chrono::steady_clock::now() < deadline && ioctl(output_, FIONREAD, &unread) == 0 && unread > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return unread == 0 && hiddenFiles() == 1;
  }
  int hiddenFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) count += entry.path().filename().string()[0] == '.';
    return count;
  }
  int end(int signal) {
    kill(pid_, signal);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
  }

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;  // the tool's end of the pipe, kept to see what it has not read
  int status_ = -1;
};

TEST(ToolFaults, CtrlCSigtermAndSighupRemoveTheStagedFile) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    ToolJob job;
    StoppedImport import(job.path());
    ASSERT_TRUE(import.waitsWithAHiddenFile());
    EXPECT_EQ(import.end(signal), 128 + signal);
    EXPECT_EQ(import.hiddenFiles(), 0);
    EXPECT_FALSE(std::filesystem::exists(job.file("NEW.cr5")));
  }
}

TEST(ToolFaults, WhatAKillLeavesIsRemovedByTheNextRun) {
  ToolJob job;
  {
    StoppedImport import(job.path());
    ASSERT_TRUE(import.waitsWithAHiddenFile());
    EXPECT_EQ(import.end(SIGKILL), 128 + SIGKILL);
    EXPECT_EQ(import.hiddenFiles(), 1);
  }
  const Ended next = runTool(COGO_BINARY, {"import", "more.csv", "NEW.cr5"}, job.path());
  EXPECT_EQ(next.status, 0) << next.err;
  for (const auto& entry : std::filesystem::directory_iterator(job.path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// The state a kill leaves when it lands in the middle of a landxml import
// --force: the new files made whole in the hidden folder, one of them put
// in place (the job's own commit, killed there in a child). The next import
// into the folder finishes that job first and says so.
TEST(ToolFaults, AnImportKilledHalfWayIsFinishedByTheNextImport) {
  ToolJob job;
  const pid_t pid = fork();
  if (pid == 0) {
    files::FileSet set(job.path(), "ROAD");
    for (const char* name : {"ROAD.cr5", "ROAD.SEQ", "ROAD.PVI"}) {
      files::writeWholeFile(set.newFileName(name), std::string("new ") + name);
    }
    int steps = 0;
    set.commit(files::Existing::replace, [&] {
      if (++steps == 3) raise(SIGKILL);  // the folder made ready, ROAD.cr5 kept aside and replaced
    });
    _exit(0);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  ASSERT_TRUE(WIFSIGNALED(raw));
  EXPECT_EQ(readFile(job.file("ROAD.cr5")), "new ROAD.cr5");
  EXPECT_NE(readFile(job.file("ROAD.SEQ")), "new ROAD.SEQ");

  const Ended next = runTool(LANDXML_BINARY, {"import", LANDXML_FIXTURES "/right_turn.xml", "--dir", ".", "--job", "ROAD"},
                             job.path());
  EXPECT_EQ(next.status, 1);
  EXPECT_EQ(next.err,
            "landxml: .: an import of job ROAD was stopped before it was done; it is now finished: ROAD.PVI, ROAD.SEQ\n"
            "landxml: ./ROAD.SEQ: already exists (give --force to replace the job)\n");
  for (const char* name : {"ROAD.cr5", "ROAD.SEQ", "ROAD.PVI"}) {
    EXPECT_EQ(readFile(job.file(name)), std::string("new ") + name);
  }
  EXPECT_EQ(contentsOf(job.path()).size(), 4u) << "the job's three files and more.csv";
}

// ---------------------------------------------------------------- memory

std::function<void()> memoryLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
  };
}

constexpr rlim_t megabytes = 1 << 20;

// Writes the head, the filler repeated to about size bytes, then the tail.
void writeBig(const std::string& path, const std::string& head, const std::string& filler, std::size_t size,
              const std::string& tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  std::string block;
  while (block.size() < megabytes) block += filler;
  for (std::size_t written = 0; written < size; written += block.size()) out << block;
  out << tail;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

struct Hostile {
  const char* what;
  std::string head, filler, tail;
  std::string firstMessage;  // the start of standard error
};

// Inputs of 60 MB or more of one kind, under a limit of 64 MB of address
// space for the whole program: refused with the first problems and a count.
TEST(ToolFaults, HostileInputsAreReadInSmallMemory) {
  if (sanitized) GTEST_SKIP() << "the sanitizers take address space of their own";
  const std::vector<Hostile> inputs = {
      {"one line of commas", "1", ",,,,,,,,", "\n", "cogo: big.csv:1: the line has "},
      {"a description of 60 MB", "1,2,3,4,\"", "DESCRIPTION ", "\"\n",
       "cogo: big.csv:1: description \"DESCRIPTION DESCRIPTION DESCRIPTION DESC...\" is "},
      {"millions of bad lines", "", "0,1,2,3,BAD\n", "",
       "cogo: big.csv:1: point number \"0\" is not a whole number from 1 to 2147483647\n"},
  };
  for (const Hostile& input : inputs) {
    SCOPED_TRACE(input.what);
    ToolJob job;
    writeBig(job.file("big.csv"), input.head, input.filler, 60 * megabytes, input.tail);
    const Ended ended = runTool(COGO_BINARY, {"import", "big.csv", "NEW.cr5"}, job.path(), memoryLimit(64 * megabytes));
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err.substr(0, input.firstMessage.size()), input.firstMessage);
    EXPECT_LT(ended.err.size(), 4000u) << "the first problems and a count";
    EXPECT_NE(ended.err.find("cogo: NEW.cr5: not made\n"), std::string::npos) << ended.err.substr(0, 400);
  }
}

// A million points go in and out under 64 MB and a few bytes a point.
TEST(ToolFaults, AMillionPointsGoInAndOutInSmallMemory) {
  if (sanitized) GTEST_SKIP() << "the sanitizers take address space of their own";
  constexpr long points = 1000000;
  const auto limit = memoryLimit(64 * megabytes + 32 * points);
  ToolJob job;
  {
    std::ofstream csv(job.file("big.csv"), std::ios::binary);
    for (long n = 1; n <= points; ++n) csv << n << ',' << 5000 + n * 0.731 << ',' << 20000 - n * 0.4127 << ",100,CL\r\n";
  }
  const std::vector<std::vector<std::string>> runs = {
      {"import", "big.csv", "BIG.cr5"}, {"import", "big.csv", "BIG.cr5", "--replace"}, {"export", "BIG.cr5", "-o", "back.csv"},
      {"list", "BIG.cr5"}, {"info", "BIG.cr5"}};
  for (const auto& words : runs) {
    const Ended ended = runTool(COGO_BINARY, words, job.path(), limit, "/dev/null");
    EXPECT_EQ(ended.status, 0) << words[0] << ": " << ended.err;
  }
  EXPECT_EQ(std::filesystem::file_size(job.file("BIG.cr5")), 38u + 45u * points);
}

}  // namespace
