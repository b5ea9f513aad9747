// Text files as the programs read and write them. The readers of lines and
// items (text_stream.hpp) take a file block by block.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/text_stream.hpp"

namespace files {

class StagedFile;

// A text file written line by line, each line ending in CR LF. A new file, or
// one that replaces a file of that name, is written beside it under a
// temporary name and put in its place by close(), so that a write that fails
// leaves the old file as it was; a device is written in place. A write that
// fails throws FileError ("Cannot write", the file's name and the system's
// reason); it is never reported as success.
class TextFileWriter {
 public:
  // Makes the temporary file (or opens the device); a failure throws the
  // same way: a directory of that name, a folder that cannot be
  // written, a file that can be neither read (so no one asked about it) nor
  // written.
  explicit TextFileWriter(std::string name);
  // Without close() (a stop unwinding) the temporary file is removed.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void writeLine(std::string_view line);
  // Bytes written so far.
  long length() const { return length_; }
  // Writes what is left, then puts the file in place of the old one; a
  // failure throws FileError, with the old file kept.
  void close();
  const std::string& name() const { return name_; }

 private:
  void writePending();

  std::string name_;
  std::unique_ptr<StagedFile> staged_;  // the new file under its temporary name
  int device_ = -1;                            // or a device written in place
  std::string pending_;                        // bytes not yet written
  long length_ = 0;
};

// Splits file contents into lines: each line ends at LF, a CR directly before
// the LF (or before the end of the file) is dropped, a lone CR elsewhere
// stays in its line; a last line without LF counts; an empty file has no line.
std::vector<std::string> splitLines(const std::string& contents);

}  // namespace files
