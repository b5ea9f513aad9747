// The records of an import's points, kept on disk beside the coordinate file
// in the order of the CSV while the lines are checked, and read back from
// there when the file is written: memory holds none of them. The records
// stand where a new file has them, after room for its header, so that a new
// file whose records come in the order of the CSV is the spool itself.
#pragma once

#include <string>
#include <string_view>

#include "common/files/staged_file.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

class RecordSpool {
 public:
  // A hidden temporary file beside the named one, removed with the spool
  // unless it is put in place as the new file.
  explicit RecordSpool(const std::string& besideName);

  void add(const routegen::PointRecord& point);
  // Ends the adding; the records can then be read.
  void finish() { writer_.flush(); }
  // The 45 bytes of the point at that place (counted from 0). Reading goes a
  // megabyte at a time, so that points read in order cost few reads.
  std::string_view record(long place);
  // The spool with the header written into its room, put in place as the
  // new coordinate file (refused when the name has been taken meanwhile).
  void placeAsNewFile(const std::string& header);

 private:
  files::StagedFile file_;
  files::BlockWriter writer_;
  std::string window_;
  long windowFirst_ = 0;
  long held_ = 0;  // whole records in the window
};

}  // namespace cogo
