// Plain reads and writes on file descriptors for the two real consoles.
#pragma once

#include <cstddef>

namespace console {

// One write of the bytes to fd: the count taken, or minus the system's error
// number (-EINTR when a signal came first).
long writeSome(int fd, const char* bytes, std::size_t size);

// One byte from fd, retrying after signals; false at end of input or on error.
bool readByte(int fd, char& byte);

// Sleeps the given seconds, whatever signals come in between.
void sleepSeconds(double seconds);

}  // namespace console
