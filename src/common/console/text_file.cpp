// Text files: the CR LF writer, whole-file reading, lines and number items.
#include "common/console/text_file.hpp"

#include <cerrno>

#include "common/console/stop.hpp"

namespace console {

TextFileWriter::TextFileWriter(std::string name) : name_(std::move(name)) {
  errno = 0;
  file_ = std::fopen(name_.c_str(), "wb");
  if (file_ == nullptr) throw fileFailure("Cannot write", name_, errno);
}

TextFileWriter::~TextFileWriter() {
  // Reached without close() only while a stop unwinds: keep what was written,
  // but a destructor cannot report a failure.
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileWriter::writeLine(const std::string& line) {
  if (file_ == nullptr) throw fileFailure("Cannot write", name_, EBADF);
  errno = 0;
  const std::string bytes = line + "\r\n";
  // errno was cleared above, so a stale error is never reported; EIO stands in when the library
  // sets none.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw fileFailure("Cannot write", name_, errno != 0 ? errno : EIO);
  }
  // The line end counts too: "abc" adds 5.
  length_ += static_cast<long>(bytes.size());
}

void TextFileWriter::close() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  // Cleared before anything can throw, so the destructor does not close the file a second time; a
  // later writeLine fails with EBADF.
  file_ = nullptr;
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  // Kept now, because errno is cleared for fclose, which runs even after a failed flush so that
  // the file is released.
  const int flushError = errno;
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) throw fileFailure("Cannot write", name_, flushError != 0 ? flushError : EIO);
  if (!closed) throw fileFailure("Cannot write", name_, errno != 0 ? errno : EIO);
}

std::string readWholeFile(const std::string& name) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) throw fileFailure("Cannot read", name, errno);
  std::string contents;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  // Taken before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) throw fileFailure("Cannot read", name, error != 0 ? error : EIO);
  return contents;
}

std::vector<std::string> splitLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    // The end > start test keeps an empty line from looking at the byte before its own start.
    // "a\r\n\nb" gives "a", "" and "b".
    std::size_t stop = end > start && contents[end - 1] == '\r' ? end - 1 : end;
    lines.emplace_back(contents, start, stop - start);
    start = end + 1;
  }
  return lines;
}

// Blanks are skipped only in front of an item; those before the comma stay in it. "12, 7\r\n"
// gives "12", then "7". At the end of the data the result is an empty string, just like an empty
// item, so callers need atEnd to tell them apart.
std::string ItemReader::nextItem() {
  while (position_ < data_.size() && data_[position_] == ' ') ++position_;
  std::string item;
  while (position_ < data_.size()) {
    const char c = data_[position_++];
    if (c == ',') break;
    if (c == '\r') {
      // Takes CR LF as one line end; otherwise the LF would yield an extra empty item.
      if (position_ < data_.size() && data_[position_] == '\n') ++position_;
      break;
    }
    if (c == '\n') break;  // a line end of this machine's own text files
    item += c;
  }
  return item;
}

}  // namespace console
