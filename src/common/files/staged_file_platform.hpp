// What a staged file needs from the machine's file system, one implementation
// file per platform beside it. Every function that can fail returns 0 or the
// system's error number (errno values on both platforms).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace files::platform {

// The characters that separate folders in a name ("/"; on Windows "\" too).
const char* folderSeparators();

// Creates a new, empty file whose name is the prefix and a few characters that
// make it unique; the name is returned in `name`, the descriptor in `descriptor`.
int createUnique(const std::string& prefix, std::string& name, int& descriptor);

// Gives a new file the permissions an ordinary new file gets.
void giveUsualPermissions(int descriptor);

// Gives a new file the permissions of the file of that name, when there is
// one (nothing on Windows, where a file that may be replaced has none to keep).
void givePermissionsOf(const std::string& name, int descriptor);

// Writes at most size bytes at offset; the count written, or -1 with the
// error number in `error`.
long writeAt(int descriptor, const char* bytes, std::size_t size, std::int64_t offset, int& error);

// Reads at most size bytes at offset: the count read (0 at the end), or -1
// with the error number in `error`.
long readAt(int descriptor, char* bytes, std::size_t size, std::int64_t offset, int& error);

int flushToDisk(int descriptor);

// Sets the disk writing of that part of the file going without waiting for
// it, so that the flush at the end has less left to wait for (nothing where
// the system has no such call).
void startFlushing(int descriptor, std::int64_t offset, std::int64_t length);
int closeFile(int descriptor);

// Renames from onto to; with replace false an existing `to` is left alone
// and the result is EEXIST.
int renameOnto(const std::string& from, const std::string& to, bool replace);

void removeQuietly(const std::string& name);

// Removes a file (or an empty folder) by its name; async-signal-safe.
void removeAtSignal(const char* name, bool folder);

// Marks the open file as in use by this process for as long as it is open,
// so that another run does not take it for one a killed run left behind.
void holdAsOwner(int descriptor);

// Removes the file when no running program holds it (holdAsOwner); true
// when it was removed.
bool removeIfAbandoned(const std::string& name);

// Creates a new, empty folder whose name is the prefix and a few characters
// that make it unique.
int createUniqueFolder(const std::string& prefix, std::string& name);

// Links the existing file under a second name on systems that have links
// (the first name keeps the file); moves it there on the others.
int keepUnder(const std::string& from, const std::string& to);

}  // namespace files::platform
