// Runs the real binaries on Linux: fork, plain files for standard input and
// output, execve.
#include "support/run_program.hpp"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/windows_twin.hpp"

extern char** environ;

namespace testing_support {
namespace {

// This process's environment with the given names set (an empty value
// removes the name).
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Inherited entries whose name is in changes are left out here, so that a changed variable
    // does not appear twice and a removed one does not appear at all.
    if (changes.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) result.push_back(name + "=" + value);
  return result;
}

struct Ended {
  int status = -1;
  bool timedOut = false;
};

// Runs the words in folder with standard input, output and error on plain
// files (output and error may be one file); the child keeps no other
// descriptor, so that runs can go on side by side in threads without holding
// each other's pipes open.
Ended runAndWait(std::vector<std::string> words, const std::string& folder, const std::string& in,
                 const std::string& out, const std::string& err, double timeoutSeconds,
                 const std::map<std::string, std::string>& environment, bool withoutRoot = false) {
  // The strings and pointer arrays are built before fork, because the child of a process with
  // several threads should make only async-signal-safe calls until it execs. envp and argv point
  // into variables and words, so neither may be changed once the pointers are taken.
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir, so relative paths still count from the caller's folder, and before root
    // is given up, so the child can write to files that nobody could not open.
    const int i = open(in.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // One file for both streams must share one descriptor and so one file offset; two separate
    // opens would overwrite each other's bytes and lose the order.
    const int e = err == out ? o : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    const uid_t nobody = 65534;
    // setuid comes last, since changing the groups needs the root rights that it gives away. When
    // the tests do not run as root, this does nothing.
    if (withoutRoot && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(126);
    // Closes i, o and e as well as whatever was inherited; the program needs only their duplicates
    // at 0, 1 and 2.
    close_range(3, ~0U, 0);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when the exec fails. 127 stands for a program that could not be started and 126
    // above for a failed setup, as shells use them.
    _exit(127);
  }
  Ended ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running, so the loop polls every 2 ms
  // until it ends or the deadline passes.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waits for the killed child, which leaves no zombie and fills in the status decoded below.
      waitpid(pid, &status, 0);
      ended.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137, which is also what a
  // timed-out run shows.
  ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ended;
}

std::vector<std::string> withArguments(const std::string& binary, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

CommandResult runApart(const std::vector<std::string>& command, const std::string& folder, double timeoutSeconds,
                       bool withoutRoot) {
  // The stream files live in a folder of their own, so they do not turn up among the job folder's
  // files. It is removed on return, after both outputs have been read into the result.
  TempFolder io;
  const std::string in = io.file("stdin"), out = io.file("stdout"), err = io.file("stderr");
  writeFile(in, "");
  Ended ended = runAndWait(command, folder, in, out, err, timeoutSeconds, {}, withoutRoot);
  return CommandResult{ended.status, ended.timedOut, readFile(out), readFile(err)};
}

}  // namespace

RunResult runCommand(const std::vector<std::string>& command, const std::string& folder, const std::string& input,
                     double timeoutSeconds, const std::map<std::string, std::string>& environment) {
  TempFolder io;
  const std::string in = io.file("stdin"), out = io.file("stdout");
  writeFile(in, input);
  // Passing out twice makes runAndWait put output and error on one descriptor.
  Ended ended = runAndWait(command, folder, in, out, out, timeoutSeconds, environment);
  return RunResult{ended.status, ended.timedOut, readFile(out)};
}

CommandResult runCommandApart(const std::vector<std::string>& command, const std::string& folder,
                              double timeoutSeconds) {
  return runApart(command, folder, timeoutSeconds, false);
}

CommandResult runToolWithoutRoot(const std::string& binary, const std::vector<std::string>& arguments,
                                 const std::string& folder, double timeoutSeconds) {
  return runApart(withArguments(binary, arguments), folder, timeoutSeconds, true);
}

// With WINDOWS_TWINS set, each run is repeated by its Windows twin and
// compared with it.
CommandResult runTool(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::string& folder, double timeoutSeconds) {
  // Must come before the run: prepare copies the folder as it stands, and the twin has to start
  // from the same files. It is null when nothing is to be compared.
  const auto twin = WindowsTwin::prepare(binary, folder, {});
  CommandResult result = runCommandApart(withArguments(binary, arguments), folder, timeoutSeconds);
  if (twin) twin->compare(result, arguments, timeoutSeconds);
  return result;
}

RunResult runProgram(const std::string& binary, const std::string& folder, const std::string& input,
                     double timeoutSeconds, const std::map<std::string, std::string>& environment) {
  return runProgram(binary, {}, folder, input, timeoutSeconds, environment);
}

RunResult runProgram(const std::string& binary, const std::vector<std::string>& arguments,
                     const std::string& folder, const std::string& input, double timeoutSeconds,
                     const std::map<std::string, std::string>& environment) {
  const auto twin = WindowsTwin::prepare(binary, folder, environment);
  RunResult result = runCommand(withArguments(binary, arguments), folder, input, timeoutSeconds, environment);
  if (twin) twin->compare(result, arguments, input, timeoutSeconds);
  return result;
}

}  // namespace testing_support
