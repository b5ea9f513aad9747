// File names on Windows: "\" and "/" both separate folders, and the file
// system finds a name in any letter case by itself.
#include "common/files/file_system.hpp"

#include <windows.h>

#include <cerrno>
#include <cstdio>

namespace files {

std::size_t folderPartLength(std::string_view name) {
  std::size_t separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

bool opensForReading(const std::string& name) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open.
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string storedName(const std::string& name) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return name;
  FindClose(search);
  return name.substr(0, folderPartLength(name)) + found.cFileName;
}

std::vector<std::string> otherCaseNames(const std::string&, const std::string&) { return {}; }

int removeFile(const std::string& name) {
  errno = 0;
  return std::remove(name.c_str()) == 0 ? 0 : (errno != 0 ? errno : EACCES);
}

}  // namespace files
