#include "cogo/opened_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/cli/tool.hpp"
#include "common/files/staged_file.hpp"
#include "common/files/writer_lock.hpp"

namespace cogo {
namespace {

long lengthOf(const std::string& name, int descriptor) {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) throw files::FileError{name, std::strerror(errno)};
  return static_cast<long>(info.st_size);
}

}  // namespace

bool fileExists(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) {
    if (errno == ENOENT) return false;
    throw files::FileError{name, std::strerror(errno)};
  }
  if (S_ISDIR(info.st_mode)) throw files::FileError{name, std::strerror(EISDIR)};
  return true;
}

OpenedFile::OpenedFile(const std::string& name, routegen::FileAccess access) {
  if (!fileExists(name)) throw files::FileError{name, std::strerror(ENOENT)};
  switch (routegen::readCoordinateHeader(file_, name, access)) {
    case routegen::HeaderRead::ok:
      return;
    case routegen::HeaderRead::tooShort:
      throw cli::Failure{name, "too short to be a coordinate file (its header alone takes 38 bytes)"};
    case routegen::HeaderRead::inUse:
      throw files::FileError{name, files::inUseByAnother};
    case routegen::HeaderRead::cannotOpen:
      break;
  }
  throw cli::Failure{name, routegen::cannotOpenReason(file_, access)};
}

FileHeader OpenedFile::header() const {
  return FileHeader{file_.scanMode, file_.scanMode ? routegen::scanModeMark : file_.firstPointNumber,
                    file_.lastPointNumber, lengthOf(file_.name, file_.descriptor)};
}

std::vector<std::int32_t> OpenedFile::storedNumbers() const {
  std::vector<std::int32_t> numbers;
  routegen::forEachRecord(
      file_, [&](long, const routegen::PointRecord& record) { numbers.push_back(record.number); });
  return numbers;
}

}  // namespace cogo
