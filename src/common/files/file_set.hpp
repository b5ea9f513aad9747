// Several files put in place together: after a failure, a signal held off
// meanwhile, or a kill at any moment, the folder holds every old file or
// every new one, or the next run finishes putting the new ones in place
// (finishInterruptedSets) before it does anything else.
//
// The new files are made whole in a hidden folder beside them (".SET.set-"
// and a few unique characters), which is renamed ".SET.ready-..." once they
// are all there; only then is any file of the folder touched. Each new file
// then replaces its old one by a rename (a link keeps the old one in the
// hidden folder until the end, so that a failure can put it back), and the
// hidden folder goes last. A hidden folder that was never made ready is only
// removed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/files/staged_file.hpp"

namespace files {

class FileSet {
 public:
  // setName names the set in the hidden folder's name (a job's name).
  FileSet(const std::string& folder, const std::string& setName);
  // The hidden folder goes with all it holds (after a commit, what is left
  // of it: old files that were still open then).
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  // Where the new file of that name (without a folder) is to be written
  // whole, for example by writeWholeFile, before the commit.
  std::string newFileName(const std::string& fileName);

  // Puts every new file in place. With Existing::refuse a file that exists
  // is refused; a failure puts back every old file and removes every new
  // one, and throws FileError on the file. afterStep, for tests, runs after
  // each step that changes the folder.
  void commit(Existing existing, const std::function<void()>& afterStep = {});

 private:
  void rollBack(std::size_t placed);
  void releaseOwner();
  std::string inHidden(const std::string& fileName) const { return hidden_ + "/" + fileName; }

  std::string folder_;
  std::string hidden_;
  std::vector<std::string> fileNames_;
  std::vector<bool> hadOld_;
  std::string ownerName_;  // a file beside the hidden folder, open while this program runs
  int owner_ = -1;
};

// A set a killed run left in the folder and this run has finished: its name
// and the files put in place.
struct FinishedSet {
  std::string setName;
  std::vector<std::string> fileNames;
};

// Finishes every set the folder holds ready from a run that no longer runs,
// and removes every hidden folder of an unfinished set such a run left. A set
// whose files another program holds under the writers' lock is left ready
// for a later run: FileError{FILE, inUseByAnother} (writer_lock.hpp).
std::vector<FinishedSet> finishInterruptedSets(const std::string& folder);

}  // namespace files
