// The coordinate file's positioned reads and writes on Windows: ReadFile and
// WriteFile with the offset in an OVERLAPPED, on the handle of a C descriptor.
#include "routegen/coordinates/record_io.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "common/console/stop.hpp"

namespace routegen::record_io {

namespace {

HANDLE handleOf(const CoordinateFile& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.descriptor)); }

OVERLAPPED at(long offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(static_cast<unsigned long>(offset));
  position.OffsetHigh = 0;
  return position;
}

// The error number whose text says what the system's failure of a read or a
// write means, as Linux words it. On an open handle access is denied when the
// handle was not opened for it, which the C library too calls EBADF.
int errorOf(DWORD failure) {
  switch (failure) {
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED: case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_LOCK_VIOLATION: case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_INVALID_PARAMETER: case ERROR_NEGATIVE_SEEK: return EINVAL;
    default: return EIO;
  }
}

}  // namespace

int openForUpdate(const std::string& name) { return _open(name.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT); }

int openForReading(const std::string& name) { return _open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

void closeDescriptor(int descriptor) { _close(descriptor); }

// A file offset has 32 bits here: a longer file is refused as too large.
long fileLength(const CoordinateFile& file) {
  struct _stat64 info {};
  if (_fstat64(file.descriptor, &info) != 0) throw console::fileFailure("Cannot read", file.name, errno);
  if (info.st_size > LONG_MAX) throw console::fileFailure("Cannot read", file.name, EFBIG);
  return static_cast<long>(info.st_size);
}

long readInto(const CoordinateFile& file, long offset, char* into, long size) {
  long done = 0;
  while (done < size) {
    OVERLAPPED position = at(offset + done);
    DWORD got = 0;
    if (!ReadFile(handleOf(file), into + done, static_cast<DWORD>(size - done), &got, &position)) {
      const DWORD failure = GetLastError();
      if (failure == ERROR_HANDLE_EOF) break;  // the end of the file
      throw console::fileFailure("Cannot read", file.name, errorOf(failure));
    }
    if (got == 0) break;
    done += static_cast<long>(got);
  }
  return done;
}
int writeAll(const CoordinateFile& file, long offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED position = at(offset + static_cast<long>(done));
    DWORD written = 0;
    if (!WriteFile(handleOf(file), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   &position)) {
      return errorOf(GetLastError());
    }
    if (written == 0) return ENOSPC;  // no progress and no reason: taken as a full disk
    done += written;
  }
  return 0;
}

void writeAt(const CoordinateFile& file, long offset, std::string_view bytes) {
  const int error = writeAll(file, offset, bytes);
  if (error != 0) throw console::fileFailure("Cannot write", file.name, error);
}

int cutBack(const CoordinateFile& file, long length) {
  return _chsize_s(file.descriptor, length) == 0 ? 0 : errno;
}

// An open file cannot lose its name here: it is opened without leave to be
// deleted, so only its length can change under the program.
FileStatus fileStatus(const CoordinateFile& file) { return FileStatus{fileLength(file), true}; }

std::int64_t coarseClockNanoseconds() { return static_cast<std::int64_t>(GetTickCount64()) * 1'000'000; }

}  // namespace routegen::record_io
