// The writers' lock on Windows: LockFileEx on one byte far beyond the data,
// where it keeps no reader out. A file opened to hold the lock is shared for
// deleting too, so that the program holding it can still set the file aside
// or replace it (a job's files replaced together).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "common/files/writer_lock_platform.hpp"

namespace files::platform {
namespace {

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

OVERLAPPED atLockedByte() {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(lockedByte & 0xffffffffu);
  position.OffsetHigh = static_cast<DWORD>(lockedByte >> 32);
  return position;
}

int errnoOf(DWORD failure) {
  switch (failure) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    default: return EIO;
  }
}

// The volume and the file's number on it: the same for every name of one file.
bool identityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info) != 0;
}

}  // namespace

int openToLock(const std::string& name, int& error) {
  const HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = errnoOf(GetLastError());
    return -1;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    error = EINVAL;
    return -1;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (descriptor < 0) {
    error = errno;
    CloseHandle(handle);
  }
  return descriptor;
}

void closeLocked(int descriptor) { _close(descriptor); }

Lock lockByte(int descriptor, int& error) {
  OVERLAPPED position = atLockedByte();
  if (LockFileEx(handleOf(descriptor), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position))
    return Lock::taken;
  const DWORD failure = GetLastError();
  switch (failure) {
    case ERROR_LOCK_VIOLATION: case ERROR_IO_PENDING: return Lock::inUse;
    // A share or device without such locks: nothing to hold.
    case ERROR_NOT_SUPPORTED: case ERROR_INVALID_FUNCTION: return Lock::taken;
    default: error = errnoOf(failure); return Lock::failed;
  }
}

void unlockByte(int descriptor) {
  OVERLAPPED position = atLockedByte();
  UnlockFileEx(handleOf(descriptor), 0, 1, 0, &position);
}

bool leadsTo(const std::string& name, int descriptor) {
  const HANDLE named = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BY_HANDLE_FILE_INFORMATION byName{}, open{};
  const bool same = identityOf(named, byName) && identityOf(handleOf(descriptor), open) &&
                    byName.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
                    byName.nFileIndexHigh == open.nFileIndexHigh && byName.nFileIndexLow == open.nFileIndexLow;
  if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
  return same;
}

}  // namespace files::platform
