// Puts the files of a job in place all together or not at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/files/staged_file.hpp"

namespace landxml {

struct JobFile {
  std::string name;
  // Writes the whole file under the name through a staged file, honouring
  // the given rule for an existing name.
  std::function<void(const std::string& name, files::Existing existing)> write;
};

// Refuses (cli::Failure) when any of the names exists, unless force; then
// writes the files in order. With force an existing file is first set aside
// beside itself. When one fails, the files already put in place are removed
// and those set aside come back, so the folder is left as it was; the
// failure goes on to the caller.
void writeJobFiles(const std::vector<JobFile>& jobFiles, bool force);

}  // namespace landxml
