// One writer per job: the system's advisory lock, held by every program that
// writes a coordinate file (or replaces a job's files) for as long as it may
// write. A second writer is refused at once; a program that only reads takes
// no lock and is never held up by one.
//
// The lock lies on one byte far beyond any data the files hold (Windows keeps
// every other program out of a locked range, readers too): an open-file lock
// of fcntl on Linux, LockFileEx on Windows, the same byte on both, so that a
// program under Wine and a Linux one see each other's lock. The platform
// calls live in writer_lock_posix.cpp and writer_lock_win32.cpp.
#pragma once

#include <string>
#include <vector>

namespace files {

// The reason a tool gives for a file another program holds:
// "tool: FILE: in use by another program".
inline constexpr const char* inUseByAnother = "in use by another program";

enum class Lock {
  taken,        // held from now until unlockForWriting or the file's closing
  inUse,        // another program holds it
  lostItsName,  // the name no longer leads to the open file: another writer
                // replaced or removed it meanwhile, so open the name again
  failed,       // the system's reason in `error`
};

// Takes the writers' lock on the open file without waiting. name is the one
// the file was opened under. A file system that keeps no locks (some network
// shares) gives taken: there is nothing to hold there.
Lock lockForWriting(int descriptor, const std::string& name, int& error);

// Gives the lock back; closing the file gives it back as well.
void unlockForWriting(int descriptor);

// The lock on the file a name leads to, held for as long as the object
// lives; a tool takes it in one line at the start of its run:
//   const files::WriterLock lock(target);
class WriterLock {
 public:
  // Holds nothing where no file has the name, or where the file cannot be
  // opened for writing (then nobody writes it in place, and the tool's own
  // opening says why). Throws FileError{name, inUseByAnother} when another
  // program holds the lock, FileError with the system's reason when the
  // lock cannot be taken for another cause.
  explicit WriterLock(const std::string& name);
  ~WriterLock();
  WriterLock(WriterLock&& other) noexcept;
  WriterLock& operator=(WriterLock&& other) = delete;
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  bool holds() const { return descriptor_ >= 0; }

 private:
  void release();
  int descriptor_ = -1;
};

// The locks of several files at once (a job's files), in the order given;
// when one is refused, those taken before it are given back.
std::vector<WriterLock> lockAllForWriting(const std::vector<std::string>& names);

}  // namespace files
