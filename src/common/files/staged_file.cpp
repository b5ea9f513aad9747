/*
 * Fills a temporary file beside the final name and renames it into place at the commit. The
 * constructor clears leftovers, creates the file, remembers it for the signal handler and locks
 * it; writes then go to its descriptor, and commit ends its use. BlockWriter gathers small pieces
 * in front of a staged file, and writeWholeFile runs the whole course in one call. Errors name the
 * final file, the one the user knows.
 */
#include "common/files/staged_file.hpp"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/files/pending_files.hpp"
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

// A prefix for free names beside the file: ".NAME." and the kind.
std::string besidePrefix(const std::string& name, const std::string& kind) {
  // A name such as "out/" has nothing after its last separator, so it can only mean a folder.
  if (baseOf(name).empty()) throw FileError{name, "Is a directory"};
  return folderOf(name) + "/." + baseOf(name) + "." + kind;
}

constexpr std::string_view stagedKind = "tmp-";
constexpr std::size_t uniqueCharacters = 6;
// Appends set going to the disk in steps of this many bytes.
constexpr std::int64_t flushStep = 8 << 20;

}  // namespace

std::string folderOf(const std::string& name) {
  std::size_t slash = lastSeparator(name);
  if (slash == std::string::npos) return ".";
  // The root keeps its separator: "/ROAD.cr5" gives "/", while "out/ROAD.cr5" gives "out".
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

StagedFile::StagedFile(std::string finalName) : finalName_(std::move(finalName)) {
  std::string prefix = besidePrefix(finalName_, std::string(stagedKind));
  removeAbandonedStagedFiles(finalName_);
  if (int error = platform::createUnique(prefix, temporaryName_, descriptor_); error != 0) {
    throw errorOn(finalName_, error);
  }
  rememberPending(temporaryName_);
  platform::holdAsOwner(descriptor_);
  platform::giveUsualPermissions(descriptor_);
}

StagedFile::~StagedFile() {
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
  // After a failed commit committed_ is still false, so the temporary file is removed here as
  // well.
  if (!committed_ && !temporaryName_.empty()) {
    platform::removeQuietly(temporaryName_);
    forgetPending(temporaryName_);
  }
}

void StagedFile::keepPermissionsOf(const std::string& name) { platform::givePermissionsOf(name, descriptor_); }

void StagedFile::write(std::string_view bytes) {
  writeAt(length_, bytes);
  // With two appends of 5 MiB the first starts nothing; the second brings the unflushed part to 10
  // MiB, over the step of 8, and all 10 are set going.
  if (length_ - flushedUpTo_ < flushStep) return;
  platform::startFlushing(descriptor_, flushedUpTo_, length_ - flushedUpTo_);
  flushedUpTo_ = length_;
}

void StagedFile::writeAt(std::int64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    int error = 0;
    long n = platform::writeAt(descriptor_, bytes.data(), bytes.size(), offset, error);
    if (n < 0 && error == EINTR) continue;
    // A write that takes no bytes is reported as a full disk; trying again could loop forever.
    if (n <= 0) throw errorOn(finalName_, n < 0 ? error : ENOSPC);
    offset += n;
    // Overwriting never shortens the length: at length 100, ten bytes at offset 20 leave it at
    // 100, and ten at offset 95 make it 105.
    length_ = std::max(length_, offset);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::int64_t StagedFile::readAt(std::int64_t offset, char* bytes, std::int64_t size) const {
  std::int64_t done = 0;
  while (done < size) {
    int error = 0;
    const long n = platform::readAt(descriptor_, bytes + done, static_cast<std::size_t>(size - done), offset + done, error);
    if (n < 0 && error == EINTR) continue;
    if (n < 0) throw errorOn(finalName_, error);
    if (n == 0) break;
    done += n;
  }
  return done;
}

void StagedFile::commit(Existing existing) {
  // The contents must reach the disk before the rename, or a crash could leave the final name on a
  // file with missing data.
  if (int error = platform::flushToDisk(descriptor_); error != 0) throw errorOn(finalName_, error);
  int closing = platform::closeFile(descriptor_);
  // Cleared even when closing failed, so that the destructor does not close the number again after
  // the system may have given it to another file.
  descriptor_ = -1;
  if (closing != 0) throw errorOn(finalName_, closing);
  int placing = platform::renameOnto(temporaryName_, finalName_, existing == Existing::replace);
  if (placing != 0) throw errorOn(finalName_, placing);
  committed_ = true;
  forgetPending(temporaryName_);
}

void BlockWriter::append(std::string_view bytes) {
  // What is held goes out before a piece that does not fit, which keeps the bytes in order even
  // when that piece is large enough to bypass the buffer.
  if (buffer_.size() + bytes.size() > blockSize) flush();
  if (bytes.size() >= blockSize) {
    file_.write(bytes);
    return;
  }
  buffer_.append(bytes);
}

void BlockWriter::flush() {
  file_.write(buffer_);
  buffer_.clear();
}

// Only names of the staged-file form: ".NAME.tmp-" and the unique characters.
void removeAbandonedStagedFiles(const std::string& finalName) {
  const std::string base = "." + baseOf(finalName) + "." + std::string(stagedKind);
  // An empty base name leaves only the two dots and the kind, which belongs to no file.
  if (base.size() == 2 + stagedKind.size()) return;
  std::error_code error;
  std::filesystem::directory_iterator entries(folderOf(finalName), error);
  if (error) return;
  // The names are collected first, so that the folder does not change while it is being listed.
  std::vector<std::string> abandoned;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    // For "ROAD.cr5" the prefix has 14 characters, so only names of exactly 20 match.
    if (name.size() != base.size() + uniqueCharacters || name.compare(0, base.size(), base) != 0) continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) abandoned.push_back(folderOf(finalName) + "/" + name);
  }
  // This program's own are never taken for abandoned, whatever the system's locks say.
  for (const std::string& name : abandoned) {
    // isPending compares text, so the name must be put together exactly as besidePrefix does it:
    // folder, "/", base.
    if (!isPending(name)) platform::removeIfAbandoned(name);
  }
}

void writeWholeFile(const std::string& finalName, std::string_view contents, Existing existing) {
  StagedFile file(finalName);
  file.write(contents);
  file.commit(existing);
}

bool nameTaken(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
}

void removeQuietly(const std::string& name) { platform::removeQuietly(name); }

}  // namespace files
