#include "common/files/staged_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace files {
namespace {

FileError errorOn(const std::string& name, int error) {
  return FileError{name, std::strerror(error)};
}

std::string baseOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Puts the temporary file in place. A refused replacement links the new
// name, which fails when it exists, so no other file is ever overwritten.
void putInPlace(const std::string& temporary, const std::string& final, Existing existing) {
  if (existing == Existing::replace) {
    if (::rename(temporary.c_str(), final.c_str()) != 0) throw errorOn(final, errno);
    return;
  }
  if (::link(temporary.c_str(), final.c_str()) != 0) throw errorOn(final, errno);
  ::unlink(temporary.c_str());
}

}  // namespace

std::string folderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

StagedFile::StagedFile(std::string finalName) : finalName_(std::move(finalName)) {
  if (baseOf(finalName_).empty()) throw FileError{finalName_, "Is a directory"};
  std::string pattern = folderOf(finalName_) + "/." + baseOf(finalName_) + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  descriptor_ = ::mkstemp(buffer.data());
  if (descriptor_ < 0) throw errorOn(finalName_, errno);
  temporaryName_ = buffer.data();
  // mkstemp makes the file private; a finished file gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor_, 0666 & ~mask);
}

StagedFile::~StagedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!committed_ && !temporaryName_.empty()) ::unlink(temporaryName_.c_str());
}

void StagedFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(descriptor_, bytes.data(), bytes.size(), length_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw errorOn(finalName_, n < 0 ? errno : ENOSPC);
    length_ += n;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void StagedFile::commit(Existing existing) {
  if (::fsync(descriptor_) != 0) throw errorOn(finalName_, errno);
  int closing = ::close(descriptor_);
  descriptor_ = -1;
  if (closing != 0) throw errorOn(finalName_, errno);
  putInPlace(temporaryName_, finalName_, existing);
  committed_ = true;
}

void writeWholeFile(const std::string& finalName, std::string_view contents, Existing existing) {
  StagedFile file(finalName);
  file.write(contents);
  file.commit(existing);
}

}  // namespace files
