#include "common/files/staged_file.hpp"

#include <cerrno>
#include <cstring>

#include "common/files/staged_file_platform.hpp"

namespace files {
namespace {

FileError errorOn(const std::string& name, int error) {
  return FileError{name, std::strerror(error)};
}

std::size_t lastSeparator(const std::string& name) {
  return name.find_last_of(platform::folderSeparators());
}

std::string baseOf(const std::string& name) {
  std::size_t slash = lastSeparator(name);
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::string folderOf(const std::string& name) {
  std::size_t slash = lastSeparator(name);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

StagedFile::StagedFile(std::string finalName) : finalName_(std::move(finalName)) {
  if (baseOf(finalName_).empty()) throw FileError{finalName_, "Is a directory"};
  std::string prefix = folderOf(finalName_) + "/." + baseOf(finalName_) + ".";
  if (int error = platform::createUnique(prefix, temporaryName_, descriptor_); error != 0) {
    throw errorOn(finalName_, error);
  }
  platform::giveUsualPermissions(descriptor_);
}

StagedFile::~StagedFile() {
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
  if (!committed_ && !temporaryName_.empty()) platform::removeQuietly(temporaryName_);
}

void StagedFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    int error = 0;
    long n = platform::writeAt(descriptor_, bytes.data(), bytes.size(), length_, error);
    if (n < 0 && error == EINTR) continue;
    if (n <= 0) throw errorOn(finalName_, n < 0 ? error : ENOSPC);
    length_ += n;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void StagedFile::commit(Existing existing) {
  if (int error = platform::flushToDisk(descriptor_); error != 0) throw errorOn(finalName_, error);
  int closing = platform::closeFile(descriptor_);
  descriptor_ = -1;
  if (closing != 0) throw errorOn(finalName_, closing);
  int placing = platform::renameOnto(temporaryName_, finalName_, existing == Existing::replace);
  if (placing != 0) throw errorOn(finalName_, placing);
  committed_ = true;
}

void writeWholeFile(const std::string& finalName, std::string_view contents, Existing existing) {
  StagedFile file(finalName);
  file.write(contents);
  file.commit(existing);
}

}  // namespace files
