#include "landxml/job_files.hpp"

#include "common/cli/process.hpp"
#include "common/files/file_set.hpp"

namespace landxml {
namespace {

std::string baseName(const std::string& name) { return name.substr(name.find_last_of("/\\") + 1); }

}  // namespace

void writeJobFiles(const std::string& folder, const std::string& jobName, const std::vector<JobFile>& jobFiles,
                   bool force, std::vector<files::WriterLock>& replacedLocks) {
  if (!force) {
    for (const JobFile& file : jobFiles) {
      if (files::nameTaken(file.name)) throw cli::Failure{file.name, "already exists (give --force to replace the job)"};
    }
  }
  files::FileSet set(folder, jobName);
  for (const JobFile& file : jobFiles) {
    try {
      file.write(set.newFileName(baseName(file.name)), files::Existing::refuse);
    } catch (const files::FileError& fault) {
      throw files::FileError{file.name, fault.reason};
    }
  }
  // Ctrl-C, SIGTERM or SIGHUP while the files are put in place end the
  // import once they all are.
  const cli::SignalsHeld held;
  set.commit(force ? files::Existing::replace : files::Existing::refuse);
  replacedLocks.clear();
}

void finishInterruptedImports(const std::string& folder, const cli::Streams& streams) {
  for (const files::FinishedSet& set : files::finishInterruptedSets(folder)) {
    // A set whose files were all in place left only its hidden folder to remove.
    if (set.fileNames.empty()) continue;
    std::string names;
    for (const std::string& name : set.fileNames) names += (names.empty() ? "" : ", ") + name;
    cli::say(streams, {folder, "an import of job " + set.setName +
                                   " was stopped before it was done; it is now finished: " + names});
  }
}

}  // namespace landxml
