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

FileError errorOn(const std::string& name) { return FileError{name, std::strerror(errno)}; }

}  // namespace

// The C library's streams, so that both platforms read alike; a folder is
// refused before the open, which Linux would grant and Windows deny.
std::string readWholeFile(const std::string& name) {
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) throw FileError{name, std::strerror(EISDIR)};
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

}  // namespace files
