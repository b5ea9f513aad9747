// The file-name check and the finding of input files by a typed name.
#include "common/files/file_names.hpp"

#include <algorithm>
#include <vector>

#include "common/files/file_system.hpp"
#include "common/text/number_checks.hpp"

namespace files {

namespace {

// Names in the folder that differ from base only in letter case, sorted so
// that the choice among several is the same on every run.
std::vector<std::string> caseVariants(const std::string& folder, const std::string& base) {
  std::vector<std::string> found = otherCaseNames(folder, base);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

FileNameCheck checkFileName(std::string_view name) {
  std::size_t directoryLength = folderPartLength(name);
  std::string_view base = name.substr(directoryLength);
  if (base.size() > longestBaseName) return {};
  std::size_t dot = 0;  // position in the base name, from 1
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] != '.') continue;
    if (dot != 0 || i == 0 || base.size() - (i + 1) > longestExtension) return {};
    dot = i + 1;
  }
  if (dot > longestNameBeforeDot + 1) return {};
  if (dot == 0 && base.size() > longestNameBeforeDot) return {};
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

std::optional<std::string> resolveUpperCaseFirst(const std::string& typed) {
  if (auto found = resolveInputFile(text::upperCase(typed))) return found;
  return resolveInputFile(typed);
}

bool fileExists(const std::string& name) { return resolveInputFile(name).has_value(); }

bool fileExistsExactly(const std::string& name) { return opensForReading(name); }

}  // namespace files
