// Number checks, blank removal, the file-name check, the file-exists test and
// the small dialogue helpers shared by both programs.
#include "common/console/dialogue.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace console {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The name can be opened for reading and is not a directory.
bool opensForReading(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool regular = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  ::close(fd);
  return regular;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperOf(a[i]) != upperOf(b[i])) return false;
  }
  return true;
}

// Names in the directory that differ from base only in letter case, sorted so
// that the choice among several is the same on every run.
std::vector<std::string> caseVariants(const std::string& directory, const std::string& base) {
  std::vector<std::string> found;
  DIR* folder = ::opendir(directory.empty() ? "." : directory.c_str());
  if (folder == nullptr) return found;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view entryName = entry->d_name;
    if (entryName != base && equalIgnoringCase(entryName, base)) found.emplace_back(entryName);
  }
  ::closedir(folder);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (!digits) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

std::string removeBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperOf(c);
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowerOf(c);
  return result;
}

char menuLetter(const Key& key, LetterCase letterCase) {
  if (key.size() != 1) return 0;
  return letterCase == LetterCase::upper ? upperOf(key[0]) : lowerOf(key[0]);
}

bool isPlainNumber(std::string_view text) {
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) continue;
    if (c == '-' && i == 0) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

FileNameCheck checkFileName(std::string_view name) {
  std::size_t slash = name.rfind('/');
  std::size_t directoryLength = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view base = name.substr(directoryLength);
  if (base.size() > 12) return {};
  std::size_t dot = 0;  // position in the base name, from 1
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] != '.') continue;
    if (dot != 0 || i == 0 || base.size() - (i + 1) > 3) return {};
    dot = i + 1;
  }
  if (dot > 9) return {};
  if (dot == 0 && base.size() > 8) return {};
  return {true, dot == 0 ? 0 : static_cast<int>(dot + directoryLength)};
}

std::optional<std::string> resolveInputFile(const std::string& name) {
  if (opensForReading(name)) return name;
  std::size_t slash = name.rfind('/');
  std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = name.substr(directory.size());
  if (base.empty()) return std::nullopt;
  for (const std::string& variant : caseVariants(directory, base)) {
    std::string candidate = directory + variant;
    if (opensForReading(candidate)) return candidate;
  }
  return std::nullopt;
}

bool fileExists(const std::string& name) { return resolveInputFile(name).has_value(); }

bool fileExistsExactly(const std::string& name) { return opensForReading(name); }

void showMessageLine(Console& console, std::string& message, bool bell) {
  if (message.empty()) return;
  if (bell) console.soundBell();
  console.showLine(message);
  console.showLine("");
  message.clear();
}

void pressAnyKey(Console& console) {
  console.showLine("Press any key to continue.");
  console.waitForKey();
}

void touchAnyKey(Console& console) {
  console.showLine("Touch any key to continue.");
  console.waitForKey();
}

void showWarning(Console& console, std::initializer_list<std::string_view> lines) {
  console.clearScreen();
  console.soundBell();
  console.showLine("");
  console.showLine("WARNING!");
  for (std::string_view line : lines) console.showLine(line);
  touchAnyKey(console);
}

}  // namespace console
