// The name of a file a tool is to write, checked before anything is read.
#pragma once

#include <string>

namespace cli {

// Refuses (Failure on the name) a name whose folder does not exist, and one
// that is a folder or ends in a folder separator.
void checkOutputName(const std::string& name);

}  // namespace cli
