/*
 * Answers questions about file names where "/" is the only separator and letter case counts, so
 * the stored spelling is the given one. The functions share no state, and failures show only in
 * their results.
 */
#include "common/files/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/text/number_checks.hpp"

namespace files {

std::size_t folderPartLength(std::string_view name) {
  std::size_t slash = name.rfind('/');
  // For "out/ROAD.cr5" the slash is at 3 and the result is 4.
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool opensForReading(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Opening a folder read-only succeeds here, so the open descriptor is asked what it is.
  bool regular = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  ::close(fd);
  return regular;
}

std::string storedName(const std::string& name) { return name; }

std::vector<std::string> otherCaseNames(const std::string& folder, const std::string& base) {
  std::vector<std::string> found;
  DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) return found;
  const std::string wanted = text::upperCase(base);
  while (const dirent* entry = ::readdir(entries)) {
    std::string_view entryName = entry->d_name;
    if (entryName != base && text::upperCase(entryName) == wanted) found.emplace_back(entryName);
  }
  ::closedir(entries);
  return found;
}

int removeFile(const std::string& name) { return ::unlink(name.c_str()) == 0 ? 0 : errno; }

}  // namespace files
