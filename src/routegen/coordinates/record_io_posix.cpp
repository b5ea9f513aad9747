// The coordinate file's positioned reads and writes on Linux: pread, pwrite.
#include "routegen/coordinates/record_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>

#include "routegen/coordinates/coordinate_file_error.hpp"

namespace routegen::record_io {

// Record offsets reach past 2 GiB: the system's file offsets must too.
static_assert(sizeof(off_t) >= sizeof(std::int64_t), "a coordinate file needs 64-bit file offsets");

// O_CLOEXEC keeps the descriptor from being passed on to a program started with exec.
int openForUpdate(const std::string& name) { return open(name.c_str(), O_RDWR | O_CLOEXEC); }

int openForReading(const std::string& name) { return open(name.c_str(), O_RDONLY | O_CLOEXEC); }

void closeDescriptor(int descriptor) { close(descriptor); }

std::int64_t fileLength(const OpenFile& file) {
  struct stat info {};
  if (fstat(file.descriptor, &info) != 0) throw cannotRead(file.name, errno);
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t readInto(const OpenFile& file, std::int64_t offset, char* into, std::int64_t size) {
  std::int64_t done = 0;
  while (done < size) {
    // pread may give less than was asked before the end is reached, so each turn goes on from
    // done. It leaves the descriptor's own file position alone.
    ssize_t n = pread(file.descriptor, into + done, static_cast<std::size_t>(size - done),
                      static_cast<off_t>(offset + done));
    // A signal came before any byte was read: the same stretch is asked for again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw cannotRead(file.name, errno);
    if (n == 0) break;  // the end of the file
    done += n;
  }
  return done;
}

int writeAll(const OpenFile& file, std::int64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // After a short write only the rest is sent: with 20 of 45 bytes written, the next call writes
    // 25 at offset + 20.
    const ssize_t n = pwrite(file.descriptor, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Bytes written by earlier turns stay in the file; the caller learns the reason, not how many
    // there were.
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;  // no progress and no reason: taken as a full disk
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void writeAt(const OpenFile& file, std::int64_t offset, std::string_view bytes) {
  const int error = writeAll(file, offset, bytes);
  if (error != 0) throw cannotWrite(file.name, error);
}

int cutBack(const OpenFile& file, std::int64_t length) {
  // ftruncate also lengthens a file, with zero bytes, so this cuts only while length is not past
  // the present end.
  return ftruncate(file.descriptor, static_cast<off_t>(length)) == 0 ? 0 : errno;
}

FileStatus fileStatus(const OpenFile& file) {
  struct stat info {};
  if (fstat(file.descriptor, &info) != 0) throw cannotRead(file.name, errno);
  // The link count falls to 0 when the last name is removed, though the open descriptor still
  // works.
  return FileStatus{static_cast<std::int64_t>(info.st_size), info.st_nlink > 0};
}

// The coarse clock is read without a system call.
std::int64_t coarseClockNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  // The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits
  // from 3 seconds on.
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace routegen::record_io
