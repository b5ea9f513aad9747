/*
 * Repeats a Linux run under Wine and reports each difference as a test failure. Before the Linux
 * run, prepare copies the job folder twice: one copy for Wine to work in, the other kept to
 * restore the first from. Afterwards compare starts the executable with the folder's path replaced
 * by the copy's, and replaces it back in what was printed. Status, text and files can then be
 * compared directly, the files between the job folder as the Linux run left it and the working
 * copy.
 */
#include "support/windows_twin.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text,
  // such as "/a" by "/a/a", is not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Every file below folder by its name relative to it.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Only regular files are listed, so folders count only through the files in them.
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = readFile(entry.path());
  }
  return files;
}

// The bytes as C++ would write them in quotes.
std::string visible(const std::string& bytes) {
  std::string text;
  // Unsigned, so that bytes from 128 up give valid indexes into the digits: 0xe9 takes digits 14
  // and 9 and becomes "\xe9".
  for (unsigned char c : bytes) {
    if (c == '\n') text += "\\n";
    else if (c == '\\' || c == '"') text += std::string("\\") + static_cast<char>(c);
    else if (c >= 32 && c < 127) text += static_cast<char>(c);
    else text += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
  }
  return text;
}

// Where two texts first differ, with a little of each around it.
std::string firstDifference(const std::string& linux, const std::string& windows) {
  // Where one text is the beginning of the other, at stops at the shorter one's length, so both
  // substr calls below start within their text.
  std::size_t at = 0;
  while (at < linux.size() && at < windows.size() && linux[at] == windows[at]) ++at;
  // Starts 40 bytes earlier without wrapping below zero: a difference at byte 100 shows bytes 60
  // to 159 of each text.
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + "\n  Linux:   \"" + visible(linux.substr(from, 100)) +
         "\"\n  Windows: \"" + visible(windows.substr(from, 100)) + "\"";
}

void noteRetry(const std::string& program) {
  std::fprintf(stderr, "%s under Wine printed nothing: run once more\n", program.c_str());
}

}  // namespace

std::string wineProgram() {
  const char* wine = std::getenv("WINE");
  return wine != nullptr && *wine != '\0' ? wine : "wine";
}

std::unique_ptr<WindowsTwin> WindowsTwin::prepare(const std::string& binary, const std::string& folder,
                                                  const std::map<std::string, std::string>& environment) {
  const char* twins = std::getenv("WINDOWS_TWINS");
  if (twins == nullptr || *twins == '\0' || !environment.empty()) return nullptr;
  const fs::path executable = fs::path(twins) / (fs::path(binary).filename().string() + ".exe");
  if (!fs::exists(executable)) return nullptr;
  // The path is made absolute because the twin runs with the copy as its current folder, where a
  // relative one would lead elsewhere. Plain new is used since make_unique cannot reach the
  // private constructor.
  std::unique_ptr<WindowsTwin> twin(new WindowsTwin(fs::absolute(executable).string(), folder));
  fs::copy(folder, twin->copy_.path(), fs::copy_options::recursive);
  fs::copy(folder, twin->original_.path(), fs::copy_options::recursive);
  return twin;
}

std::vector<std::string> WindowsTwin::command(const std::vector<std::string>& arguments) const {
  std::vector<std::string> words{wineProgram(), executable_};
  for (const std::string& argument : arguments) words.push_back(replaced(argument, folder_, copy_.path()));
  return words;
}

std::string WindowsTwin::shown(const std::string& printed) const { return replaced(printed, copy_.path(), folder_); }

std::string WindowsTwin::program() const { return fs::path(executable_).filename().string(); }

void WindowsTwin::compareStatus(int linux, int windows) const { EXPECT_EQ(windows, linux) << program() << " under Wine"; }

void WindowsTwin::compareText(const char* what, const std::string& linux, const std::string& windows) const {
  const std::string text = shown(windows);
  // Compares with EXPECT_TRUE so that a failure prints only the surroundings of the first
  // difference, not both texts in full.
  EXPECT_TRUE(text == linux) << program() << " under Wine shows other " << what
                             << ": " << firstDifference(linux, text);
}

void WindowsTwin::compare(const RunResult& linux, const std::vector<std::string>& arguments, const std::string& input,
                          double timeoutSeconds) const {
  if (linux.timedOut) return;
  auto run = [&] { return runCommand(command(arguments), copy_.path(), replaced(input, folder_, copy_.path()), timeoutSeconds); };
  RunResult windows = run();
  // A silent twin is retried only if it disagrees with the Linux run; when both print nothing and
  // end with the same status, the first run stands.
  if (windows.output.empty() && (!linux.output.empty() || windows.status != linux.status)) {
    noteRetry(program());
    // The first try may have changed files in the copy, so it is restored before the second.
    freshCopy();
    windows = run();
  }
  compareStatus(linux.status, windows.status);
  compareText("screens", linux.output, windows.output);
  compareFiles();
}

void WindowsTwin::compare(const CommandResult& linux, const std::vector<std::string>& arguments,
                          double timeoutSeconds) const {
  if (linux.timedOut) return;
  auto run = [&] { return runCommandApart(command(arguments), copy_.path(), timeoutSeconds); };
  CommandResult windows = run();
  // A tool counts as silent only when both of its streams are empty; a message on standard error
  // alone is a result to compare.
  const bool silent = windows.out.empty() && windows.err.empty();
  if (silent && (!linux.out.empty() || !linux.err.empty() || windows.status != linux.status)) {
    noteRetry(program());
    freshCopy();
    windows = run();
  }
  compareStatus(linux.status, windows.status);
  compareText("standard output", linux.out, windows.out);
  compareText("standard error", linux.err, windows.err);
  compareFiles();
}

void WindowsTwin::freshCopy() const {
  // Empties the copy but keeps the folder itself, which copy_ owns. Clearing it first removes
  // files the first try added, and fs::copy with these options fails on a file that already
  // exists.
  for (const auto& entry : fs::directory_iterator(copy_.path())) fs::remove_all(entry.path());
  fs::copy(original_.path(), copy_.path(), fs::copy_options::recursive);
}

void WindowsTwin::compareFiles() const {
  const auto linuxFiles = filesBelow(folder_), windowsFiles = filesBelow(copy_.path());
  // This pass finds files that the twin lacks or wrote differently; the one below finds files that
  // only the twin left.
  for (const auto& [name, bytes] : linuxFiles) {
    auto twin = windowsFiles.find(name);
    if (twin == windowsFiles.end()) {
      ADD_FAILURE() << program() << " under Wine leaves no " << name;
    } else {
      EXPECT_TRUE(twin->second == bytes) << program() << " under Wine leaves another " << name << ": "
                                         << firstDifference(bytes, twin->second);
    }
  }
  for (const auto& [name, bytes] : windowsFiles) {
    EXPECT_TRUE(linuxFiles.count(name) != 0) << program() << " under Wine leaves a file " << name;
  }
}

}  // namespace testing_support
