// What the text files need from the machine's file system: descriptors opened,
// read at a position, written and closed, and what kind of thing a name is.
// One implementation file per platform beside this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace files::plain_file {

// The descriptor, or -1 with errno set.
int openForReading(const std::string& name);
// Opened for writing from its start (a device is written in place); -1 with errno set.
int openForWriting(const std::string& name);

// At most count bytes at offset: the count read (0 at the end), or -1 with errno set.
long readAt(int descriptor, char* into, std::size_t count, std::uint64_t offset);
// At most count bytes: the count written, or -1 with errno set.
long writeSome(int descriptor, const char* bytes, std::size_t count);
// 0, or the system's reason.
int closeFile(int descriptor);

enum class Kind { absent, folder, regular, other };
Kind kindOf(const std::string& name);

}  // namespace files::plain_file
