// Text files: the CR LF writer and line splitting.
#include "common/files/text_file.hpp"

#include <cerrno>
#include <cstring>

#include "common/files/plain_file.hpp"
#include "common/files/staged_file.hpp"

namespace files {

namespace {

// Bytes held back before they are written.
constexpr std::size_t blockSize = 65536;

FileError cannotWrite(const std::string& name, int error) { return FileError{name, std::strerror(error), "Cannot write"}; }

// A failure of the staged file, as a failed write of the text file.
FileError writeFailure(FileError error) {
  error.action = "Cannot write";
  return error;
}

bool opensWith(const std::string& name, int (*open)(const std::string&)) {
  const int descriptor = open(name);
  if (descriptor < 0) return false;
  plain_file::closeFile(descriptor);
  return true;
}

// What is at the name: nothing or a file to be replaced (a new file is made
// beside it), or a device, which is written in place (its descriptor).
// A directory, and a file that can be neither read (so that no one was asked
// about it) nor written, are refused as the system refuses to open them.
int deviceOrNone(const std::string& name) {
  const plain_file::Kind kind = plain_file::kindOf(name);
  if (kind == plain_file::Kind::absent) return -1;
  if (kind == plain_file::Kind::folder) throw cannotWrite(name, EISDIR);
  if (kind == plain_file::Kind::regular) {
    errno = 0;
    if (!opensWith(name, plain_file::openForReading) && !opensWith(name, plain_file::openForWriting)) {
      throw cannotWrite(name, errno);
    }
    return -1;
  }
  const int device = plain_file::openForWriting(name);
  if (device < 0) throw cannotWrite(name, errno);
  return device;
}

void writeToDevice(int device, const std::string& name, std::string_view bytes) {
  while (!bytes.empty()) {
    const long n = plain_file::writeSome(device, bytes.data(), bytes.size());
    if (n <= 0) throw cannotWrite(name, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TextFileWriter::TextFileWriter(std::string name) : name_(std::move(name)) {
  device_ = deviceOrNone(name_);
  if (device_ >= 0) return;
  try {
    staged_ = std::make_unique<StagedFile>(name_);
  } catch (const FileError& error) {
    throw writeFailure(error);
  }
}

TextFileWriter::~TextFileWriter() {
  // Reached without close() only while a stop unwinds: the staged file
  // removes its temporary file, the old file stays.
  if (device_ >= 0) plain_file::closeFile(device_);
}

void TextFileWriter::writePending() {
  if (pending_.empty()) return;
  if (device_ >= 0) {
    writeToDevice(device_, name_, pending_);
  } else if (staged_) {
    try {
      staged_->write(pending_);
    } catch (const FileError& error) {
      throw writeFailure(error);
    }
  } else {
    throw cannotWrite(name_, EBADF);
  }
  pending_.clear();
}

void TextFileWriter::writeLine(std::string_view line) {
  if (device_ < 0 && !staged_) throw cannotWrite(name_, EBADF);
  pending_.append(line);
  pending_ += "\r\n";
  length_ += static_cast<long>(line.size() + 2);
  if (pending_.size() >= blockSize) writePending();
}

void TextFileWriter::close() {
  if (device_ < 0 && !staged_) return;
  writePending();
  if (device_ >= 0) {
    const int device = device_;
    device_ = -1;
    if (int error = plain_file::closeFile(device); error != 0) throw cannotWrite(name_, error);
    return;
  }
  try {
    staged_->commit(Existing::replace);
  } catch (const FileError& error) {
    throw writeFailure(error);
  }
  staged_.reset();
}

std::vector<std::string> splitLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::size_t stop = end > start && contents[end - 1] == '\r' ? end - 1 : end;
    lines.emplace_back(contents, start, stop - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace files
