// The coordinate file's own failures. A read or write the system refuses is a
// files::FileError on the file's name, with the action "Cannot read" or
// "Cannot write" and the system's reason.
#pragma once

#include <string>
#include <utility>

#include "common/files/staged_file.hpp"

namespace routegen {

// Another program removed the coordinate file or cut it short while this run
// had it open: what this run wrote or read from it can no longer be trusted.
// A FileError too, so that a tool says "tool: NAME: REASON" for it.
struct CoordinateFileChanged : files::FileError {
  explicit CoordinateFileChanged(std::string fileName)
      : files::FileError{std::move(fileName), "removed or cut short by another program"} {}
};

// The FileError of a failed read or write of the file, from the system's
// reason (an errno value).
files::FileError cannotRead(const std::string& name, int error);
files::FileError cannotWrite(const std::string& name, int error);

}  // namespace routegen
