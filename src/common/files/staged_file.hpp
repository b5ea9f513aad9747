// A new file made beside its final name and put in place by a rename, so that
// a reader of the final name sees the old file or the whole new one, never
// half a file.
#pragma once

#include <string>
#include <string_view>

namespace files {

// What happens when the final name already exists at the commit.
enum class Existing { replace, refuse };

// The system's reason for a failure on a file, thrown by the staged file and
// the helpers below; the caller turns it into its own message.
struct FileError {
  std::string name;    // the final name, as the user gave it
  std::string reason;  // strerror text, or a plain reason
};

// A temporary file in the folder of the final name (".NAME." and a few unique characters), open for
// reading and writing. Until commit() the final name is untouched; a staged
// file that is destroyed without a commit removes its temporary file.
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
  // Flushes to the disk, closes, and renames onto the final name. With
  // Existing::refuse an existing final name is left alone and the commit
  // fails with "File exists".
  void commit(Existing existing = Existing::replace);

 private:
  std::string finalName_;
  std::string temporaryName_;
  int descriptor_ = -1;
  long length_ = 0;
  bool committed_ = false;
};

// The whole contents written to the final name through a staged file.
void writeWholeFile(const std::string& finalName, std::string_view contents,
                    Existing existing = Existing::replace);

// The folder part of a name ("." when it has none).
std::string folderOf(const std::string& name);

// For putting several files in place together or not at all: an existing
// file moved to a free name beside it (".NAME.old-" and a few unique
// characters) keeps its bytes until it is moved back or removed.
// True when the name is taken by anything: a file, a folder, a link that
// leads nowhere.
bool nameTaken(const std::string& name);
// Moves the file aside and returns its new name; throws FileError.
std::string moveAside(const std::string& name);
// Moves a file back under its name, over whatever took it meanwhile.
void moveBackQuietly(const std::string& aside, const std::string& name);
void removeQuietly(const std::string& name);

}  // namespace files
