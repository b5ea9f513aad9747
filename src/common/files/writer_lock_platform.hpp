// What the writers' lock needs from the machine, one implementation file per
// platform beside it. Descriptors are C descriptors on both systems.
#pragma once

#include <cstdint>
#include <string>

#include "common/files/writer_lock.hpp"

namespace files::platform {

// The byte the lock lies on: beyond the 2 GiB a coordinate file can reach
// on Windows and far beyond any job's file on Linux.
inline constexpr std::uint64_t lockedByte = std::uint64_t{1} << 62;

// Opens an existing file for reading and writing, to hold its lock: the
// descriptor, or -1 with the system's reason in error (ENOENT when there is
// no such file). Anything but a plain file gives -1 as well.
int openToLock(const std::string& name, int& error);
void closeLocked(int descriptor);

// The lock on lockedByte, without waiting: taken, inUse or failed (no
// lostItsName here).
Lock lockByte(int descriptor, int& error);
void unlockByte(int descriptor);

// Whether the name leads to the open file now.
bool leadsTo(const std::string& name, int descriptor);

}  // namespace files::platform
