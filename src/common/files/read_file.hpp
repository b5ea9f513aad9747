// A whole input file read into memory in one go.
#pragma once

#include <string>

namespace files {

// The file's bytes. A file that cannot be opened or read, or a directory,
// throws FileError (staged_file.hpp) with the system's reason.
std::string readWholeFile(const std::string& name);

}  // namespace files
