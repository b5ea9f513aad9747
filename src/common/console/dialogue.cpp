// Number checks, blank removal, the file-name check, the file-exists test and
// the small dialogue helpers shared by both programs.
#include "common/console/dialogue.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/console/file_names.hpp"

namespace console {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names in the folder that differ from base only in letter case, sorted so
// that the choice among several is the same on every run.
std::vector<std::string> caseVariants(const std::string& folder, const std::string& base) {
  std::vector<std::string> found = otherCaseNames(folder, base);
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
  std::size_t directoryLength = folderPartLength(name);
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
  if (opensForReading(name)) return storedName(name);
  std::string directory = name.substr(0, folderPartLength(name));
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

}  // namespace console
