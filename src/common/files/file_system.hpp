// What the file names of the dialogues need from the machine's file system:
// where the folder part of a name ends, whether a file opens for reading, the
// names in a folder, and deleting a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files {

// The length of the folder part of a name: up to and including its last
// folder separator ("/"; on Windows "\" as well), 0 when there is none.
std::size_t folderPartLength(std::string_view name);

// The name opens for reading and is not a folder. Leaves nothing open.
bool opensForReading(const std::string& name);

// The name with its last part spelled as the file system stores it (a file
// system that ignores letter case opens "road.cr5" as "ROAD.cr5"); the name
// itself where the file system distinguishes case or the file is not there.
std::string storedName(const std::string& name);

// The names of the entries of a folder ("" for the current folder) whose
// names differ from base only in letter case; empty on a file system whose
// own lookup ignores letter case (Windows).
std::vector<std::string> otherCaseNames(const std::string& folder, const std::string& base);

// Deletes the file; 0, or the system's error number.
int removeFile(const std::string& name);

}  // namespace files
