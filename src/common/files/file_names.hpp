// The file-name rules of both programs: the file-name check, and how an input
// file is found under a typed name on this machine's file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace files {

// The limits of a base name (the part after the last "/", this machine's
// directory separator): 12 characters in all, 8 before a single ".", 3 after it.
inline constexpr std::size_t longestBaseName = 12;
inline constexpr std::size_t longestNameBeforeDot = 8;
inline constexpr std::size_t longestExtension = 3;

// File-name check, applied to the part after the last "/": base name at most
// 12 characters, at most 8 before a single ".", at most 3 after it, no "."
// first.
struct FileNameCheck {
  bool ok = false;
  int dotPosition = 0;  // position of the "." in the whole name, from 1; 0 when none
};
FileNameCheck checkFileName(std::string_view name);
inline constexpr const char* badFileName = "Bad file name";

// The name under which an input file can be opened: the name itself when it
// can be opened for reading, else a file in the same directory whose name
// differs only in letter case; nothing when neither exists.
std::optional<std::string> resolveInputFile(const std::string& name);

// For a name the programs convert to upper case: the file for the name in
// upper case, else for the name in the case it was typed (folders on this
// machine may hold lower-case letters), each found as resolveInputFile finds it.
std::optional<std::string> resolveUpperCaseFirst(const std::string& typed);

// File-exists test: the file (or its case-insensitive stand-in) can be opened
// for reading. Leaves no file open.
bool fileExists(const std::string& name);

// The same test under the exact name only, for output files: they are created
// and tested under the name as typed, never under a case variant.
bool fileExistsExactly(const std::string& name);

}  // namespace files
