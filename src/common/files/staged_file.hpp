// A new file made beside its final name and put in place by a rename, so that
// a reader of the final name sees the old file or the whole new one, never
// half a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// What happens when the final name already exists at the commit.
enum class Existing { replace, refuse };

// The system's reason for a failure on a file, thrown by the staged file, the
// helpers below and every reader and writer of the programs' files; the caller
// turns it into its own message. ROUTEGEN and GEOSEND show it as the one line
// "ACTION NAME: REASON" ("Cannot write ROAD.cr5: No space left on device") and
// end with status 1; the tools say "tool: NAME: REASON".
struct FileError {
  std::string name;    // the final name, as the user gave it
  std::string reason;  // strerror text, or a plain reason
  std::string action{};  // "Cannot read", "Cannot write"; empty where the caller words it
};

// A temporary file in the folder of the final name (".NAME.tmp-" and a few
// unique characters), open for reading and writing. Until commit() the final
// name is untouched; a staged file that is destroyed without a commit, or
// whose program ends on Ctrl-C, SIGTERM or SIGHUP, removes its temporary file.
// One that a killed program left is removed by the next staged file of the
// same final name.
class StagedFile {
 public:
  explicit StagedFile(std::string finalName);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  int descriptor() const { return descriptor_; }
  const std::string& finalName() const { return finalName_; }
  const std::string& temporaryName() const { return temporaryName_; }

  // For a file that replaces another: the permissions of the file of that
  // name (its final name, as a rule) instead of the usual ones.
  void keepPermissionsOf(const std::string& name);
  // Appends the bytes at the end of what was written so far.
  void write(std::string_view bytes);
  // Writes the bytes at the offset, over what is there or beyond it.
  void writeAt(std::int64_t offset, std::string_view bytes);
  std::int64_t length() const { return length_; }
  // Up to size bytes at the offset into the buffer (fewer only where the
  // file ends): the count read.
  std::int64_t readAt(std::int64_t offset, char* bytes, std::int64_t size) const;
  // Flushes to the disk, closes, and renames onto the final name. With
  // Existing::refuse an existing final name is left alone and the commit
  // fails with "File exists".
  void commit(Existing existing = Existing::replace);

 private:
  std::string finalName_;
  std::string temporaryName_;
  int descriptor_ = -1;
  std::int64_t length_ = 0;
  std::int64_t flushedUpTo_ = 0;  // what write() has set going to the disk
  bool committed_ = false;
};

// Appends to a staged file in blocks of a megabyte, so that a file made of
// many small pieces costs few writes. What is still held when the writer is
// destroyed is not written: flush() before the commit.
class BlockWriter {
 public:
  static constexpr std::size_t blockSize = 1 << 20;
  explicit BlockWriter(StagedFile& file) : file_(file) { buffer_.reserve(blockSize); }
  void append(std::string_view bytes);
  void flush();

 private:
  StagedFile& file_;
  std::string buffer_;
};

// Removes the staged files of the final name that killed programs left
// behind (none that a running program is writing).
void removeAbandonedStagedFiles(const std::string& finalName);

// The whole contents written to the final name through a staged file.
void writeWholeFile(const std::string& finalName, std::string_view contents,
                    Existing existing = Existing::replace);

// The folder part of a name ("." when it has none).
std::string folderOf(const std::string& name);

// True when the name is taken by anything: a file, a folder, a link that
// leads nowhere.
bool nameTaken(const std::string& name);
void removeQuietly(const std::string& name);

}  // namespace files
