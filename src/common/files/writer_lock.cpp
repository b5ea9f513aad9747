#include "common/files/writer_lock.hpp"

#include <cstring>
#include <utility>

#include "common/files/staged_file.hpp"
#include "common/files/writer_lock_platform.hpp"

namespace files {
namespace {

// A name replaced again at each try is in use as far as a writer can tell.
constexpr int attemptsWhileReplaced = 5;

}  // namespace

Lock lockForWriting(int descriptor, const std::string& name, int& error) {
  const Lock lock = platform::lockByte(descriptor, error);
  if (lock != Lock::taken) return lock;
  // The file may have been replaced between its opening and the lock, by the
  // writer that held the lock until then.
  if (platform::leadsTo(name, descriptor)) return Lock::taken;
  platform::unlockByte(descriptor);
  return Lock::lostItsName;
}

void unlockForWriting(int descriptor) { platform::unlockByte(descriptor); }

WriterLock::WriterLock(const std::string& name) {
  for (int attempt = 0; attempt < attemptsWhileReplaced; ++attempt) {
    int error = 0;
    descriptor_ = platform::openToLock(name, error);
    if (descriptor_ < 0) return;
    switch (lockForWriting(descriptor_, name, error)) {
      case Lock::taken: return;
      case Lock::lostItsName: release(); continue;
      case Lock::inUse: release(); throw FileError{name, inUseByAnother};
      case Lock::failed: release(); throw FileError{name, std::strerror(error)};
    }
  }
  throw FileError{name, inUseByAnother};
}

WriterLock::~WriterLock() { release(); }

WriterLock::WriterLock(WriterLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

void WriterLock::release() {
  if (descriptor_ < 0) return;
  platform::unlockByte(descriptor_);
  platform::closeLocked(descriptor_);
  descriptor_ = -1;
}

std::vector<WriterLock> lockAllForWriting(const std::vector<std::string>& names) {
  std::vector<WriterLock> locks;
  locks.reserve(names.size());
  for (const std::string& name : names) locks.emplace_back(name);
  return locks;
}

}  // namespace files
