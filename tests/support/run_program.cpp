#include "support/run_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// This process's environment with the given names set (an empty value
// removes the name).
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (changes.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) result.push_back(name + "=" + value);
  return result;
}

// Runs argv in folder with the input file as standard input, standard output
// to out and standard error to err (the same file when err is out).
int runAndWait(std::vector<std::string> words, const std::string& folder, const std::string& in,
               const std::string& out, const std::string& err, double timeoutSeconds,
               const std::map<std::string, std::string>& environment, bool& timedOut) {
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int i = open(in.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = err == out ? o : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(126);
    close_range(3, ~0U, 0);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Standard input and output are plain files and the child keeps no other
// descriptor, so that runs can go on side by side in threads without holding
// each other's pipes open.
RunResult runProgram(const std::string& binary, const std::string& folder, const std::string& input,
                     double timeoutSeconds, const std::map<std::string, std::string>& environment) {
  TempFolder io;
  const std::string in = io.file("stdin"), out = io.file("stdout");
  writeFile(in, input);
  RunResult result;
  result.status = runAndWait({binary}, folder, in, out, out, timeoutSeconds, environment, result.timedOut);
  result.output = readFile(out);
  return result;
}

ToolResult runTool(const std::string& binary, const std::vector<std::string>& arguments, const std::string& folder,
                   const std::string& input) {
  TempFolder io;
  const std::string in = io.file("stdin"), out = io.file("stdout"), err = io.file("stderr");
  writeFile(in, input);
  std::vector<std::string> words{binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  ToolResult result;
  bool timedOut = false;
  result.status = runAndWait(words, folder, in, out, err, 60.0, {}, timedOut);
  if (timedOut) result.status = -1;
  result.out = readFile(out);
  result.err = readFile(err);
  return result;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "routegen-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeTextFile(const std::string& path, const std::string& linesWithLf) {
  std::string bytes;
  for (char c : linesWithLf) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  writeFile(path, bytes);
}

}  // namespace testing_support
