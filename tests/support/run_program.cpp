/*
 * Reads and writes whole files as raw bytes and makes the short-lived folders that the run helpers
 * keep their streams and copies in.
 */
#include "support/run_program.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name no other folder has, made by the one that creates it.
TempFolder::TempFolder() {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 draw(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // create_directory returns false when the name is already taken, so an existing folder is
    // never adopted; the next draw is tried instead.
    const std::filesystem::path candidate = parent / ("routegen-test-" + std::to_string(draw() % 1000000000));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot make a folder in " + parent.string());
}

TempFolder::~TempFolder() {
  // The overload with an error code reports a failed removal there, where the other one would
  // throw out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_directory() ? "<folder>" : readFile(entry.path().string());
  }
  return entries;
}

void writeTextFile(const std::string& path, const std::string& linesWithLf) {
  std::string bytes;
  for (char c : linesWithLf) {
    // "a\nb" becomes "a\r\nb". A CR already in the text is kept, so the lines passed in must end
    // in a bare LF.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  writeFile(path, bytes);
}

}  // namespace testing_support
