// The records of an import's points, kept on disk beside the coordinate file
// in the order of the CSV while the lines are checked, and read back from
// there when the file is written: memory holds none of them.
#pragma once

#include <string>
#include <string_view>

#include "common/files/staged_file.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

class RecordSpool {
 public:
  // A hidden temporary file beside the named one, removed with the spool.
  explicit RecordSpool(const std::string& besideName);

  void add(const routegen::PointRecord& point);
  // Ends the adding; the records can then be read.
  void finish() { writer_.flush(); }
  // The 45 bytes of the point at that place (counted from 0). Reading goes a
  // megabyte at a time, so that points read in order cost few reads.
  std::string_view record(long place);

 private:
  files::StagedFile file_;
  files::BlockWriter writer_;
  std::string window_;
  long windowFirst_ = 0;
};

}  // namespace cogo
