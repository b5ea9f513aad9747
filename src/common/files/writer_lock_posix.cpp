// The writers' lock on Linux: an open-file-description lock of fcntl, which
// belongs to the opening rather than to the process (closing another
// descriptor of the same file keeps it) and meets the record locks Wine takes
// for a Windows program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/writer_lock_platform.hpp"

namespace files::platform {
namespace {

bool setLock(int descriptor, short type, int& error) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(lockedByte);
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) break;
  }
  error = errno;
  return false;
}

}  // namespace

int openToLock(const std::string& name, int& error) {
  const int descriptor = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) {
    error = errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = EINVAL;
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

void closeLocked(int descriptor) { ::close(descriptor); }

Lock lockByte(int descriptor, int& error) {
  if (setLock(descriptor, F_WRLCK, error)) return Lock::taken;
  switch (error) {
    case EAGAIN: case EACCES: return Lock::inUse;
    // A file system without such locks (or an old kernel): nothing to hold.
    case ENOLCK: case EINVAL: case EOPNOTSUPP: case ENOSYS: return Lock::taken;
    default: return Lock::failed;
  }
}

void unlockByte(int descriptor) {
  int ignored = 0;
  setLock(descriptor, F_UNLCK, ignored);
}

bool leadsTo(const std::string& name, int descriptor) {
  struct stat named {}, open {};
  return ::stat(name.c_str(), &named) == 0 && ::fstat(descriptor, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

}  // namespace files::platform
