// Runs a real binary of the project in a job folder, with its standard input
// fed from a script, and returns what it printed and how it ended.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int status = -1;       // exit status; 128 + signal when killed by one
  bool timedOut = false;
  std::string output;    // standard output and standard error, in order
};

// Runs binary in folder with input as its standard input (then at its end);
// environment sets variables for the run (an empty value removes one). A run
// still going at the timeout is killed and reported as timed out.
RunResult runProgram(const std::string& binary, const std::string& folder, const std::string& input,
                     double timeoutSeconds = 60.0,
                     const std::map<std::string, std::string>& environment = {});

// A command-line tool's run: its exit status, standard output and standard
// error apart (status -1 when it did not end within a minute).
struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs binary with the arguments in folder, input as its standard input.
ToolResult runTool(const std::string& binary, const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& input = "");

// A fresh folder under the system's temporary directory, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes a text file whose lines end in CR LF.
void writeTextFile(const std::string& path, const std::string& linesWithLf);

}  // namespace testing_support
