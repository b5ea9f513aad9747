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

long writeAt(int descriptor, const char* bytes, std::size_t size, std::int64_t offset, int& error) {
  if (_lseeki64(descriptor, offset, SEEK_SET) < 0) {
    error = errno;
    return -1;
  }
  int n = _write(descriptor, bytes, static_cast<unsigned>(size));
  error = n < 0 ? errno : 0;
  return n;
}

long readAt(int descriptor, char* bytes, std::size_t size, std::int64_t offset, int& error) {
  if (_lseeki64(descriptor, offset, SEEK_SET) < 0) {
    error = errno;
    return -1;
  }
  int n = _read(descriptor, bytes, static_cast<unsigned>(size));
  error = n < 0 ? errno : 0;
  return n;
}

int flushToDisk(int descriptor) { return _commit(descriptor) == 0 ? 0 : errno; }

void startFlushing(int, std::int64_t, std::int64_t) {}

int closeFile(int descriptor) { return _close(descriptor) == 0 ? 0 : errno; }

// MoveFileEx without MOVEFILE_REPLACE_EXISTING fails when the target exists.
namespace {

// A file that is open here (the writers' lock holds the coordinate file
// open, shared for deletion) cannot be replaced by name, but it can be moved
// aside (".NAME.old-" and a few characters) and removed, which takes effect
// when its last handle closes; the new file then takes its name. A failure
// on the way moves it back.
int replaceOpenFile(const std::string& from, const std::string& to, DWORD refusal) {
  const std::size_t slash = to.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : to.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? to : to.substr(slash + 1);
  std::string aside;
  int descriptor = -1;
  if (createUnique(folder + "." + base + ".old-", aside, descriptor) != 0) return errnoOf(refusal);
  _close(descriptor);
  if (!MoveFileExA(to.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(aside.c_str());
    return errnoOf(refusal);
  }
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    MoveFileExA(aside.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return errnoOf(error);
  }
  DeleteFileA(aside.c_str());
  return 0;
}

}  // namespace

int renameOnto(const std::string& from, const std::string& to, bool replace) {
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(from.c_str(), to.c_str(), flags)) return 0;
  const DWORD error = GetLastError();
  if (replace && error == ERROR_ACCESS_DENIED) return replaceOpenFile(from, to, error);
  return errnoOf(error);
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
