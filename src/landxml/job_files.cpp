#include "landxml/job_files.hpp"

#include "common/cli/tool.hpp"

namespace landxml {
namespace {

// The job's files put in place one by one; until finish() the destructor
// takes every placed file away again and moves back the ones set aside.
class Placement {
 public:
  ~Placement() {
    if (done_) {
      for (const auto& aside : setAside_) files::removeQuietly(aside.second);
      return;
    }
    for (const std::string& name : placed_) files::removeQuietly(name);
    for (const auto& [name, aside] : setAside_) files::moveBackQuietly(aside, name);
  }

  void place(const JobFile& file) {
    if (files::nameTaken(file.name)) setAside_.emplace_back(file.name, files::moveAside(file.name));
    file.write(file.name, files::Existing::refuse);
    placed_.push_back(file.name);
  }
  void finish() { done_ = true; }

 private:
  std::vector<std::string> placed_;
  std::vector<std::pair<std::string, std::string>> setAside_;
  bool done_ = false;
};

}  // namespace

void writeJobFiles(const std::vector<JobFile>& jobFiles, bool force) {
  if (!force) {
    for (const JobFile& file : jobFiles) {
      if (files::nameTaken(file.name)) throw cli::Failure{file.name, "already exists (give --force to replace the job)"};
    }
  }
  Placement placement;
  for (const JobFile& file : jobFiles) placement.place(file);
  placement.finish();
}

}  // namespace landxml
