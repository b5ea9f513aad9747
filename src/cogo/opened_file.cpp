/*
 * Opens a coordinate file through the core's library, turning each way the opening can fail into
 * an exception that names the file, so that an OpenedFile that exists has its header read and can
 * be asked for its numbers.
 */
#include "cogo/opened_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/cli/tool.hpp"
#include "common/files/staged_file.hpp"
#include "common/files/writer_lock.hpp"

namespace cogo {

bool fileExists(const std::string& name) {
  struct stat info {};
  // stat follows links, so a link whose target is gone counts as no file. An error other than
  // ENOENT is thrown, since it does not show that the name is free.
  if (stat(name.c_str(), &info) != 0) {
    if (errno == ENOENT) return false;
    throw files::FileError{name, std::strerror(errno)};
  }
  if (S_ISDIR(info.st_mode)) throw files::FileError{name, std::strerror(EISDIR)};
  return true;
}

OpenedFile::OpenedFile(const std::string& name, routegen::FileAccess access) {
  if (!fileExists(name)) throw files::FileError{name, std::strerror(ENOENT)};
  switch (file_.open(name, access)) {
    case routegen::HeaderRead::ok:
      return;
    case routegen::HeaderRead::tooShort:
      throw cli::Failure{name, "too short to be a coordinate file (its header alone takes 38 bytes)"};
    case routegen::HeaderRead::inUse:
      throw files::FileError{name, files::inUseByAnother};
    case routegen::HeaderRead::cannotOpen:
      break;
  }
  throw cli::Failure{name, file_.cannotOpenReason(access)};
}

FileHeader OpenedFile::header() const {
  return FileHeader{file_.scanMode(), file_.scanMode() ? routegen::scanModeMark : file_.firstPointNumber(),
                    file_.lastPointNumber(), file_.length()};
}

// Empty records keep their entry, so an index here is also the record's number, which planImport
// relies on.
std::vector<std::int32_t> OpenedFile::storedNumbers() const {
  std::vector<std::int32_t> numbers;
  file_.forEachRecord([&](std::int64_t, const routegen::PointRecord& record) { numbers.push_back(record.number); });
  return numbers;
}

}  // namespace cogo
