// The coordinate file's positioned reads and writes on Windows: ReadFile and
// WriteFile with the 64-bit offset in an OVERLAPPED, on the handle of a C
// descriptor.
#include "routegen/coordinates/record_io.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "routegen/coordinates/coordinate_file_error.hpp"

namespace routegen::record_io {

namespace {

HANDLE handleOf(const OpenFile& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.descriptor)); }

OVERLAPPED at(std::int64_t offset) {
  const auto position64 = static_cast<std::uint64_t>(offset);
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(position64 & 0xffffffffU);
  position.OffsetHigh = static_cast<DWORD>(position64 >> 32);
  return position;
}

// One call reads or writes at most this much; the loops go on from there.
constexpr std::int64_t mostAtOnce = 1 << 30;

DWORD partOf(std::int64_t left) { return static_cast<DWORD>(std::min(left, mostAtOnce)); }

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

std::int64_t fileLength(const OpenFile& file) {
  struct _stat64 info {};
  if (_fstat64(file.descriptor, &info) != 0) throw cannotRead(file.name, errno);
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t readInto(const OpenFile& file, std::int64_t offset, char* into, std::int64_t size) {
  std::int64_t done = 0;
  while (done < size) {
    OVERLAPPED position = at(offset + done);
    DWORD got = 0;
    if (!ReadFile(handleOf(file), into + done, partOf(size - done), &got, &position)) {
      const DWORD failure = GetLastError();
      if (failure == ERROR_HANDLE_EOF) break;  // the end of the file
      throw cannotRead(file.name, errorOf(failure));
    }
    if (got == 0) break;
    done += static_cast<std::int64_t>(got);
  }
  return done;
}

int writeAll(const OpenFile& file, std::int64_t offset, std::string_view bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  std::int64_t done = 0;
  while (done < size) {
    OVERLAPPED position = at(offset + done);
    DWORD written = 0;
    if (!WriteFile(handleOf(file), bytes.data() + done, partOf(size - done), &written, &position)) {
      return errorOf(GetLastError());
    }
    if (written == 0) return ENOSPC;  // no progress and no reason: taken as a full disk
    done += static_cast<std::int64_t>(written);
  }
  return 0;
}

void writeAt(const OpenFile& file, std::int64_t offset, std::string_view bytes) {
  const int error = writeAll(file, offset, bytes);
  if (error != 0) throw cannotWrite(file.name, error);
}

// _chsize_s gives the error number itself.
int cutBack(const OpenFile& file, std::int64_t length) { return _chsize_s(file.descriptor, length); }

// An open file cannot lose its name here: it is opened without leave to be
// deleted, so only its length can change under the program.
FileStatus fileStatus(const OpenFile& file) { return FileStatus{fileLength(file), true}; }

std::int64_t coarseClockNanoseconds() { return static_cast<std::int64_t>(GetTickCount64()) * 1'000'000; }

}  // namespace routegen::record_io
