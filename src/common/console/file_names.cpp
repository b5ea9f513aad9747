// The file-name check and the finding of input files by a typed name.
#include "common/console/file_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/console/number_checks.hpp"

namespace console {

namespace {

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

FileNameCheck checkFileName(std::string_view name) {
  std::size_t slash = name.rfind('/');
  std::size_t directoryLength = slash == std::string_view::npos ? 0 : slash + 1;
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

std::optional<std::string> resolveUpperCaseFirst(const std::string& typed) {
  if (auto found = resolveInputFile(upperCase(typed))) return found;
  return resolveInputFile(typed);
}

bool fileExists(const std::string& name) { return resolveInputFile(name).has_value(); }

bool fileExistsExactly(const std::string& name) { return opensForReading(name); }

}  // namespace console
