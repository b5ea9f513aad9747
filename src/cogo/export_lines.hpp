// The CSV lines of every point of a coordinate file, in file order, empty
// records left out. The records are taken a block at a time; the threads of
// a crew each write the lines of their own slice of the block, while the
// lines of the block before are handed on, slice by slice, strictly in file
// order. The bytes handed on are the same whatever the number of threads
// and the size of the blocks; only the cut into pieces differs.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cogo/field_order.hpp"

namespace cogo {

// Up to `count` whole records from record `first` on, their stored bytes into
// the buffer: the number read, 0 at the end of the file.
using RecordReader = std::function<std::int64_t(std::int64_t first, char* into, std::int64_t count)>;
// Takes the next piece of the lines; a failure it throws ends the export.
using PieceTaker = std::function<void(std::string_view piece)>;

struct ExportForm {
  FieldOrder order = FieldOrder::pnezd;
  std::string_view header;  // handed on first when not empty
  unsigned threads = 1;
  std::int64_t blockRecords = 8192;
};

void exportLines(const RecordReader& read, const ExportForm& form, const PieceTaker& handOn);

}  // namespace cogo
