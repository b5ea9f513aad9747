#include "landxml/job_files.hpp"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/cli/tool.hpp"

namespace landxml {
namespace {

bool exists(const std::string& name) {
  struct stat status;
  return ::lstat(name.c_str(), &status) == 0;
}

// A free name beside the file, ".BASE.old-XXXXXX".
std::string asideName(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string pattern = folder + "." + name.substr(folder.size()) + ".old-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int descriptor = ::mkstemp(buffer.data());
  if (descriptor < 0) throw files::FileError{name, std::strerror(errno)};
  ::close(descriptor);
  return buffer.data();
}

class Placement {
 public:
  ~Placement() {
    if (done_) {
      for (const auto& aside : setAside_) ::unlink(aside.second.c_str());
      return;
    }
    for (const std::string& name : placed_) ::unlink(name.c_str());
    for (const auto& [name, aside] : setAside_) ::rename(aside.c_str(), name.c_str());
  }

  void place(const JobFile& file) {
    if (exists(file.name)) setAside(file.name);
    file.write(file.name, files::Existing::refuse);
    placed_.push_back(file.name);
  }
  void finish() { done_ = true; }

 private:
  void setAside(const std::string& name) {
    std::string aside = asideName(name);
    if (::rename(name.c_str(), aside.c_str()) != 0) {
      int error = errno;
      ::unlink(aside.c_str());
      throw files::FileError{name, std::strerror(error)};
    }
    setAside_.emplace_back(name, aside);
  }

  std::vector<std::string> placed_;
  std::vector<std::pair<std::string, std::string>> setAside_;
  bool done_ = false;
};

}  // namespace

void writeJobFiles(const std::vector<JobFile>& jobFiles, bool force) {
  if (!force) {
    for (const JobFile& file : jobFiles) {
      if (exists(file.name)) throw cli::Failure{file.name, "already exists (give --force to replace the job)"};
    }
  }
  Placement placement;
  for (const JobFile& file : jobFiles) placement.place(file);
  placement.finish();
}

}  // namespace landxml
