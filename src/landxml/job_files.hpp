// Puts the files of a job in place all together or not at all, whatever
// stops the import: a failure, Ctrl-C or SIGTERM, or a kill at any moment
// (the next import into the folder then finishes the job first).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/cli/tool.hpp"
#include "common/files/staged_file.hpp"
#include "common/files/writer_lock.hpp"

namespace landxml {

struct JobFile {
  std::string name;  // in the job's folder
  // Writes the whole file under the name through a staged file, honouring
  // the given rule for an existing name.
  std::function<void(const std::string& name, files::Existing existing)> write;
};

// Refuses (cli::Failure) when any of the names exists, unless force. The
// files are made whole in a hidden folder of the job's folder, then put in
// place together (files::FileSet); a failure leaves the folder as it was and
// goes on to the caller, naming the job's file. The locks on the files
// replaced are given back once the new ones are in place, before the old
// ones are removed (Windows removes no file that is open).
void writeJobFiles(const std::string& folder, const std::string& jobName, const std::vector<JobFile>& jobFiles,
                   bool force, std::vector<files::WriterLock>& replacedLocks);

// Finishes, before anything else, the imports into the folder that a kill
// stopped half-way, and says so on standard error.
void finishInterruptedImports(const std::string& folder, const cli::Streams& streams);

}  // namespace landxml
