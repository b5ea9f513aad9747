// Text files as the programs read and write them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace console {

// A text file written line by line, each line ending in CR LF. A write that
// fails ends the program (Stop, status 1) with one line naming the file and
// the system's reason; it is never reported as success.
class TextFileWriter {
 public:
  // Creates (or truncates) the file; a failure ends the program the same way.
  explicit TextFileWriter(std::string name);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void writeLine(const std::string& line);
  // Bytes written so far.
  long length() const { return length_; }
  // Flushes and closes; a failure ends the program. Call it: the destructor
  // closes a file left open (while a stop unwinds) but cannot report failure.
  void close();
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
  long length_ = 0;
};

// Reads a whole file; a read failure ends the program (Stop, status 1).
std::string readWholeFile(const std::string& name);

// Splits file contents into lines: each line ends at LF, a CR directly before
// the LF (or before the end of the file) is dropped, a lone CR elsewhere
// stays in its line; a last line without LF counts; an empty file has no line.
std::vector<std::string> splitLines(const std::string& contents);

// Reads the number items of a text file (profile, superelevation, Roadline):
// each item is the text from its first non-blank character up to the next
// comma or line end, which is consumed. A line end is CR LF, a CR alone, or a
// LF alone (the line end of files made on this machine), so an empty line is
// an empty item in either kind of file. At the end of the data the rest is
// the last item.
class ItemReader {
 public:
  explicit ItemReader(std::string contents, std::size_t start = 0)
      : data_(std::move(contents)), position_(start) {}
  bool atEnd() const { return position_ >= data_.size(); }
  std::string nextItem();

 private:
  std::string data_;
  std::size_t position_;
};

}  // namespace console
