#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "common/files/staged_file_platform.hpp"

namespace files::platform {
namespace {

int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

const char* folderSeparators() { return "/\\"; }

// Tries names of the prefix and six hex digits until make(candidate) gives 0
// (made) or an error other than EEXIST.
template <typename Make>
int makeUnique(const std::string& prefix, std::string& name, Make make) {
  unsigned seed = static_cast<unsigned>(GetTickCount()) ^ static_cast<unsigned>(_getpid() << 12);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", (seed + static_cast<unsigned>(attempt) * 2654435761u) & 0xffffffu);
    const std::string candidate = prefix + suffix;
    const int error = make(candidate);
    if (error == 0) name = candidate;
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int createUnique(const std::string& prefix, std::string& name, int& descriptor) {
  return makeUnique(prefix, name, [&](const std::string& candidate) {
    descriptor = _open(candidate.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor >= 0 ? 0 : errno;
  });
}

void giveUsualPermissions(int) {}

void givePermissionsOf(const std::string&, int) {}

long writeAt(int descriptor, const char* bytes, std::size_t size, long offset, int& error) {
  if (_lseeki64(descriptor, offset, SEEK_SET) < 0) {
    error = errno;
    return -1;
  }
  int n = _write(descriptor, bytes, static_cast<unsigned>(size));
  error = n < 0 ? errno : 0;
  return n;
}

long readAt(int descriptor, char* bytes, std::size_t size, long offset, int& error) {
  if (_lseeki64(descriptor, offset, SEEK_SET) < 0) {
    error = errno;
    return -1;
  }
  int n = _read(descriptor, bytes, static_cast<unsigned>(size));
  error = n < 0 ? errno : 0;
  return n;
}

int flushToDisk(int descriptor) { return _commit(descriptor) == 0 ? 0 : errno; }

int closeFile(int descriptor) { return _close(descriptor) == 0 ? 0 : errno; }

// MoveFileEx without MOVEFILE_REPLACE_EXISTING fails when the target exists.
int renameOnto(const std::string& from, const std::string& to, bool replace) {
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExA(from.c_str(), to.c_str(), flags) ? 0 : errnoOf(GetLastError());
}

void removeQuietly(const std::string& name) { DeleteFileA(name.c_str()); }

void removeAtSignal(const char* name, bool folder) {
  if (folder) {
    RemoveDirectoryA(name);
  } else {
    DeleteFileA(name);
  }
}

// A file open here is opened without sharing its deletion, so no other
// program can remove it while it is open.
void holdAsOwner(int) {}

bool removeIfAbandoned(const std::string& name) { return DeleteFileA(name.c_str()) != 0; }

int createUniqueFolder(const std::string& prefix, std::string& name) {
  return makeUnique(prefix, name, [](const std::string& candidate) {
    if (CreateDirectoryA(candidate.c_str(), nullptr)) return 0;
    return GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : errnoOf(GetLastError());
  });
}

// No links: the file moves to the second name.
int keepUnder(const std::string& from, const std::string& to) { return renameOnto(from, to, false); }

}  // namespace files::platform
