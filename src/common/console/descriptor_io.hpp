// Plain reads and writes on file descriptors for the two real consoles.
#pragma once

#include <string_view>

namespace console {

// Writes all bytes, retrying after signals; a write error gives up silently
// (there is no screen left to report it on).
void writeAll(int fd, std::string_view bytes);

// One byte from fd, retrying after signals; false at end of input or on error.
bool readByte(int fd, char& byte);

// Sleeps the given seconds, whatever signals come in between.
void sleepSeconds(double seconds);

}  // namespace console
