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
// The same with command-line arguments after the program's name.
RunResult runProgram(const std::string& binary, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& input, double timeoutSeconds = 60.0,
                     const std::map<std::string, std::string>& environment = {});

// The same for a command with its arguments (the program found on PATH
// where it names no folder).
RunResult runCommand(const std::vector<std::string>& command, const std::string& folder, const std::string& input,
                     double timeoutSeconds = 60.0, const std::map<std::string, std::string>& environment = {});

// A command-line tool run with its arguments and an empty standard input,
// its standard output and standard error kept apart.
struct CommandResult {
  int status = -1;
  bool timedOut = false;
  std::string out;  // standard output
  std::string err;  // standard error
};
CommandResult runTool(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& folder, double timeoutSeconds = 60.0);
// runTool by a user who may write no file whose write permission is off: a
// test run as root gives root up in the child first (for the user nobody),
// since permissions do not bind root. No Windows twin.
CommandResult runToolWithoutRoot(const std::string& binary, const std::vector<std::string>& arguments,
                                 const std::string& folder, double timeoutSeconds = 60.0);
// The same for a command with its arguments, and with no Windows twin.
CommandResult runCommandApart(const std::vector<std::string>& command, const std::string& folder,
                              double timeoutSeconds = 60.0);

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

// The file's bytes, "" when it cannot be read; writing one that fails throws.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Every entry of the folder with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> folderContents(const std::string& folder);

// Writes a text file whose lines end in CR LF.
void writeTextFile(const std::string& path, const std::string& linesWithLf);

}  // namespace testing_support
