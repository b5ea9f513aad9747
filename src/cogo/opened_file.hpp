// The coordinate file a subcommand works on, open through the core's
// coordinate-file library for as long as the object lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cogo/file_survey.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

class OpenedFile {
 public:
  // Opens an existing coordinate file and reads its header; a file that is
  // missing, cannot be opened or is shorter than a header is a cli::Failure.
  OpenedFile(const std::string& name, routegen::FileAccess access);
  ~OpenedFile() { file_.close(); }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  routegen::CoordinateFile& file() { return file_; }
  // The header as stored (first point number -1 in scan mode) and the length.
  FileHeader header() const;
  // The stored number of every whole record, in file order (-1: empty).
  std::vector<std::int32_t> storedNumbers() const;

 private:
  routegen::CoordinateFile file_;
};

// Whether a file of that name is there (a directory is a cli::Failure).
bool fileExists(const std::string& name);

}  // namespace cogo
