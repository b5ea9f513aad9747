// Byte-level access to the open coordinate file: opening and closing it,
// whole reads and single writes at an offset, the file's length, and the
// little-endian fields of a record. Used by the coordinate file and its scan
// index only. The file access lives in record_io_posix.cpp and
// record_io_win32.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen::record_io {

// Opens the file for reading and writing: its descriptor, or -1 with errno
// set (ENOENT when there is no such file).
int openForUpdate(const std::string& name);
// The same for reading alone.
int openForReading(const std::string& name);
void closeDescriptor(int descriptor);

// The file's length in bytes. A failure is a "Cannot read" FileError.
std::int64_t fileLength(const OpenFile& file);

// Up to size bytes at offset: fewer only where the file ends. A failed read
// is a "Cannot read" FileError.
std::string readAt(const OpenFile& file, std::int64_t offset, std::int64_t size);
// The same into a buffer the caller holds, without allocating: the count of
// bytes read.
std::int64_t readInto(const OpenFile& file, std::int64_t offset, char* into, std::int64_t size);

// The given bytes at offset, in one positioned write; a short write is
// continued, so that a failure comes with the system's reason (a full disk, a
// file-size limit). Returns 0, or that reason (an errno value).
int writeAll(const OpenFile& file, std::int64_t offset, std::string_view bytes);

// writeAll, where a failure is a "Cannot write" FileError.
void writeAt(const OpenFile& file, std::int64_t offset, std::string_view bytes);

// Cuts the file back to length: 0, or the system's reason.
int cutBack(const OpenFile& file, std::int64_t length);

// The file's length and whether it still has a name in a folder (a file
// removed while it is open has none). A failure is a "Cannot read" FileError.
struct FileStatus {
  std::int64_t length = 0;
  bool named = true;
};
FileStatus fileStatus(const OpenFile& file);

// A monotonic clock in nanoseconds, cheap enough to read before every write
// (its resolution may be a few milliseconds).
std::int64_t coarseClockNanoseconds();

std::int32_t int32At(const char* bytes);
double doubleAt(const char* bytes);
void putInt32(std::string& out, std::int32_t value);
// Into a buffer; each returns the end of what it wrote.
char* putInt32(char* out, std::int32_t value);
char* putDouble(char* out, double value);

}  // namespace routegen::record_io
