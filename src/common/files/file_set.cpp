#include "common/files/file_set.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/files/pending_files.hpp"
#include "common/files/staged_file_platform.hpp"
#include "common/files/writer_lock.hpp"

namespace files {
namespace {

constexpr std::string_view stagingKind = ".set-";
constexpr std::string_view readyKind = ".ready-";
constexpr std::string_view ownerKind = ".owner-";
constexpr std::string_view oldPrefix = "old-";
constexpr std::size_t uniqueCharacters = 6;

std::string joined(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

FileError errorOn(const std::string& name, int error) { return FileError{name, std::strerror(error)}; }

// The set's name when the entry is a hidden folder of that kind: "." NAME
// kind and the unique characters.
bool isHidden(const std::string& entry, std::string_view kind, std::string& setName) {
  const std::size_t at = entry.rfind(kind);
  if (entry.size() < 2 || entry.front() != '.' || at == std::string::npos || at < 2) return false;
  if (entry.size() != at + kind.size() + uniqueCharacters) return false;
  setName = entry.substr(1, at - 1);
  return true;
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The owner file of a hidden folder stands beside it, named after the folder
// as it was made (".SET.set-XXXXXX.owner-" and a few characters), so that
// the folder can be renamed while the file is open (Windows renames no
// folder that holds an open file).
std::string ownerPrefixOf(const std::string& folder, const std::string& hiddenEntry) {
  std::string made = hiddenEntry;
  if (const std::size_t at = made.rfind(readyKind); at != std::string::npos) made.replace(at, readyKind.size(), stagingKind);
  return joined(folder, made + std::string(ownerKind));
}

// No running program holds the hidden folder: its owner file can be taken
// away, or it has none.
bool abandoned(const std::string& folder, const std::string& hiddenEntry) {
  const std::string prefix = ownerPrefixOf(folder, hiddenEntry);
  const std::string ownerStart = prefix.substr(prefix.find_last_of('/') + 1);
  for (const std::string& name : entriesOf(folder)) {
    if (name.rfind(ownerStart, 0) == 0) return platform::removeIfAbandoned(joined(folder, name));
  }
  return true;
}

void removeWithFiles(const std::string& hidden) {
  std::error_code ignored;
  std::filesystem::remove_all(hidden, ignored);
}

// The new files of the set are put in place under the writers' locks of the
// files they replace: while another program writes one of them (a ROUTEGEN on
// the old job), the set is left as it is for a later run, and the FileError
// names the file.
FinishedSet finishSet(const std::string& folder, const std::string& hidden, const std::string& setName) {
  std::vector<std::string> newFiles;
  std::vector<std::string> replaced;
  for (const std::string& name : entriesOf(hidden)) {
    if (name.front() == '.' || name.rfind(oldPrefix, 0) == 0) continue;  // staged files, old files
    newFiles.push_back(name);
    replaced.push_back(joined(folder, name));
  }
  const std::vector<WriterLock> locks = lockAllForWriting(replaced);
  FinishedSet set{setName, {}};
  for (const std::string& name : newFiles) {
    if (platform::renameOnto(joined(hidden, name), joined(folder, name), true) == 0) set.fileNames.push_back(name);
  }
  removeWithFiles(hidden);
  return set;
}

}  // namespace

FileSet::FileSet(const std::string& folder, const std::string& setName) : folder_(folder) {
  if (int error = platform::createUniqueFolder(joined(folder, "." + setName + std::string(stagingKind)), hidden_);
      error != 0) {
    throw errorOn(folder, error);
  }
  rememberPending(hidden_, true);
  if (int error = platform::createUnique(hidden_ + std::string(ownerKind), ownerName_, owner_); error != 0) {
    removeWithFiles(hidden_);
    forgetPending(hidden_);
    throw errorOn(folder, error);
  }
  rememberPending(ownerName_);
  platform::holdAsOwner(owner_);
}

// The owner file goes last: a kill before it leaves a hidden folder that is
// seen as held, never one taken for abandoned too early.
void FileSet::releaseOwner() {
  if (owner_ < 0) return;
  platform::closeFile(owner_);
  owner_ = -1;
  platform::removeQuietly(ownerName_);
  forgetPending(ownerName_);
}

// After a commit the hidden folder is gone, unless an old file in it was
// still open then (Windows): it goes now.
FileSet::~FileSet() {
  removeWithFiles(hidden_);
  releaseOwner();
  for (const std::string& name : entriesOf(hidden_)) forgetPending(inHidden(name));
  for (const std::string& name : fileNames_) forgetPending(inHidden(name));
  forgetPending(hidden_);
}

std::string FileSet::newFileName(const std::string& fileName) {
  fileNames_.push_back(fileName);
  rememberPending(inHidden(fileName));
  return inHidden(fileName);
}

void FileSet::commit(Existing existing, const std::function<void()>& afterStep) {
  const auto step = [&] {
    if (afterStep) afterStep();
  };
  for (const std::string& name : fileNames_) {
    const std::string final = joined(folder_, name);
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(final, ignored))) throw errorOn(final, EISDIR);
    if (existing == Existing::refuse && nameTaken(final)) throw errorOn(final, EEXIST);
  }
  // From here on a kill leaves a set that the next run finishes.
  for (const std::string& name : entriesOf(hidden_)) forgetPending(inHidden(name));
  forgetPending(hidden_);
  std::string ready = hidden_;
  ready.replace(ready.rfind(stagingKind), stagingKind.size(), readyKind);
  std::error_code renaming;
  std::filesystem::rename(hidden_, ready, renaming);
  if (renaming) throw errorOn(folder_, renaming.value());
  hidden_ = ready;
  step();
  hadOld_.assign(fileNames_.size(), false);
  for (std::size_t i = 0; i < fileNames_.size(); ++i) {
    const std::string final = joined(folder_, fileNames_[i]);
    if (existing == Existing::replace && nameTaken(final)) {
      if (int error = platform::keepUnder(final, inHidden(std::string(oldPrefix) + fileNames_[i])); error != 0) {
        rollBack(i);
        throw errorOn(final, error);
      }
      hadOld_[i] = true;
      step();
    }
    if (int error = platform::renameOnto(inHidden(fileNames_[i]), final, existing == Existing::replace); error != 0) {
      rollBack(i);
      throw errorOn(final, error);
    }
    step();
  }
  removeWithFiles(hidden_);
  step();
  releaseOwner();
}

// The files before the one that failed are taken back out, every old file
// kept aside is put back; the new ones left go with the hidden folder.
void FileSet::rollBack(std::size_t placed) {
  for (std::size_t j = placed + 1; j-- > 0;) {
    const std::string final = joined(folder_, fileNames_[j]);
    if (hadOld_[j]) {
      platform::renameOnto(inHidden(std::string(oldPrefix) + fileNames_[j]), final, true);
    } else if (j < placed) {
      platform::removeQuietly(final);
    }
  }
}

namespace {

// An owner file whose hidden folder is gone (a kill between the two
// removals at the end of a commit).
void removeLoneOwner(const std::string& folder, const std::string& entry) {
  const std::size_t at = entry.rfind(ownerKind);
  if (at == std::string::npos || entry.find(stagingKind) == std::string::npos) return;
  std::string made = entry.substr(0, at);
  std::string ready = made;
  ready.replace(ready.rfind(stagingKind), stagingKind.size(), readyKind);
  if (nameTaken(joined(folder, made)) || nameTaken(joined(folder, ready))) return;
  platform::removeIfAbandoned(joined(folder, entry));
}

}  // namespace

std::vector<FinishedSet> finishInterruptedSets(const std::string& folder) {
  std::vector<FinishedSet> finished;
  for (const std::string& entry : entriesOf(folder)) {
    if (entry.size() > 1 && entry.front() == '.') removeLoneOwner(folder, entry);
  }
  for (const std::string& entry : entriesOf(folder)) {
    const std::string hidden = joined(folder, entry);
    std::string setName;
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(hidden, ignored))) continue;
    if (isHidden(entry, readyKind, setName) && abandoned(folder, entry)) {
      finished.push_back(finishSet(folder, hidden, setName));
    } else if (isHidden(entry, stagingKind, setName) && abandoned(folder, entry)) {
      removeWithFiles(hidden);
    }
  }
  return finished;
}

}  // namespace files
