#include "common/files/read_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/files/staged_file.hpp"

namespace files {
namespace {

// Closes the file on every way out.
struct OpenFile {
  std::FILE* file;
  ~OpenFile() {
    if (file != nullptr) std::fclose(file);
  }
};

FileError errorOn(const std::string& name, int error = errno) { return FileError{name, std::strerror(error), "Cannot read"}; }

}  // namespace

// The C library's streams, so that both platforms read alike; a folder is
// refused before the open, which Linux would grant and Windows deny.
std::string readWholeFile(const std::string& name) {
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) throw errorOn(name, EISDIR);
  OpenFile in{std::fopen(name.c_str(), "rb")};
  if (in.file == nullptr) throw errorOn(name);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.file);
    bytes.append(buffer, n);
    if (n == sizeof buffer) continue;
    if (std::ferror(in.file)) throw errorOn(name);
    return bytes;
  }
}

BlockReader::BlockReader(const std::string& name) : name_(name), buffer_(1 << 20, '\0') {
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) throw errorOn(name, EISDIR);
  file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) throw errorOn(name);
}

BlockReader::~BlockReader() {
  if (file_ != nullptr) std::fclose(file_);
}

std::string_view BlockReader::next() {
  errno = 0;
  const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n < buffer_.size() && std::ferror(file_)) throw errorOn(name_);
  return std::string_view(buffer_.data(), n);
}

void BlockReader::rewind() {
  if (std::fseek(file_, 0, SEEK_SET) != 0) throw errorOn(name_);
  std::clearerr(file_);
}

}  // namespace files
