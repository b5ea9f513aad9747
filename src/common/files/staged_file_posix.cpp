/*
 * Does the system's part of a staged file: unique names, positioned reads and writes, flushing,
 * renaming and locking. The lock ties two functions together: holdAsOwner takes it on a new file,
 * and removeIfAbandoned deletes a file only if it can take the same lock itself. Nothing is kept
 * here between calls; the state is in the descriptors and the file system.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/files/staged_file_platform.hpp"

namespace files::platform {

const char* folderSeparators() { return "/"; }

int createUnique(const std::string& prefix, std::string& name, int& descriptor) {
  // mkstemp writes the unique characters over the six X's, so it needs a writable copy that ends
  // in a zero.
  std::vector<char> pattern(prefix.begin(), prefix.end());
  for (char c : std::string("XXXXXX")) pattern.push_back(c);
  pattern.push_back('\0');
  descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) return errno;
  name = pattern.data();
  return 0;
}

// mkstemp makes the file private; a finished file gets the usual permissions.
void giveUsualPermissions(int descriptor) {
  // The mask can only be read by setting it, so the second call puts it back. A mask of 022 gives
  // the file 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
}

void givePermissionsOf(const std::string& name, int descriptor) {
  struct stat status {};
  // st_mode also holds the file type, which 07777 strips off. Without such a file the permissions
  // stay as they are.
  if (::stat(name.c_str(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
}

long writeAt(int descriptor, const char* bytes, std::size_t size, std::int64_t offset, int& error) {
  ssize_t n = ::pwrite(descriptor, bytes, size, offset);
  error = n < 0 ? errno : 0;
  return static_cast<long>(n);
}

long readAt(int descriptor, char* bytes, std::size_t size, std::int64_t offset, int& error) {
  ssize_t n = ::pread(descriptor, bytes, size, offset);
  error = n < 0 ? errno : 0;
  return static_cast<long>(n);
}

int flushToDisk(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

// Only a head start for flushToDisk, which does the waiting, so the result is ignored.
void startFlushing(int descriptor, std::int64_t offset, std::int64_t length) {
  ::sync_file_range(descriptor, offset, length, SYNC_FILE_RANGE_WRITE);
}

int closeFile(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

// A refused replacement links the new name, which fails when it exists, so
// no other file is ever overwritten.
int renameOnto(const std::string& from, const std::string& to, bool replace) {
  if (replace) return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  // Between the link and the unlink the file has both names, so a kill there leaves the final name
  // whole and the temporary one beside it.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

void removeQuietly(const std::string& name) { ::unlink(name.c_str()); }

void removeAtSignal(const char* name, bool folder) {
  if (folder) {
    ::rmdir(name);
  } else {
    ::unlink(name);
  }
}

// An advisory lock that lasts as long as the descriptor: the system drops it
// when the program ends, however it ends.
void holdAsOwner(int descriptor) { ::flock(descriptor, LOCK_EX | LOCK_NB); }

bool removeIfAbandoned(const std::string& name) {
  // O_NOFOLLOW makes the open fail on a symbolic link, which is then left alone.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  // LOCK_NB gives up at once when a running program holds the file, and the unlink happens only
  // with the lock in hand.
  const bool abandoned = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.c_str()) == 0;
  ::close(descriptor);
  return abandoned;
}

int createUniqueFolder(const std::string& prefix, std::string& name) {
  std::vector<char> pattern(prefix.begin(), prefix.end());
  for (char c : std::string("XXXXXX")) pattern.push_back(c);
  pattern.push_back('\0');
  // mkdtemp gives access to the owner alone, and the folder keeps that.
  if (::mkdtemp(pattern.data()) == nullptr) return errno;
  name = pattern.data();
  return 0;
}

// Fails with EEXIST when the second name is taken; nothing is overwritten.
int keepUnder(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace files::platform
