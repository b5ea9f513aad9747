/*
 * Checks an output name against the file system as it stands, and throws on the first fault found.
 */
#include "common/cli/output_name.hpp"

#include <sys/stat.h>

#include "common/cli/tool.hpp"
#include "common/files/staged_file.hpp"

namespace cli {
namespace {

bool isFolder(const std::string& name) {
  struct stat status {};
  // stat follows symbolic links, so a link to a folder counts as one; a name that stat fails on,
  // for whatever reason, does not.
  return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void checkOutputName(const std::string& name) {
  const std::string folder = files::folderOf(name);
  if (!isFolder(folder)) throw Failure{name, "the folder " + folder + " does not exist"};
  if (isFolder(name) || name.back() == '/') throw Failure{name, "is a folder, not a file"};
}

}  // namespace cli
