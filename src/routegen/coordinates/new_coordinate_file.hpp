// A coordinate file made whole by a tool (CSV import, design import) rather
// than grown point by point: written through a staged file, so that a failure
// never leaves half a file and an existing file is replaced only whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/staged_file.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {

struct NewCoordinateFile {
  std::string headerText;             // header bytes 0-29, blank-padded or cut to 30
  bool scanMode = false;              // records in any order, first point number -1
  std::int32_t firstPointNumber = 1;  // direct mode: the number of the first record
  std::vector<PointRecord> records;   // in file order; number -1 is an empty record
};

// The header's last point number: in direct mode the number of the last
// record, in scan mode the highest number stored (0 when there is none).
std::int32_t lastPointNumberOf(const NewCoordinateFile& file);

// Writes the header and then every record into the staged file, in large
// blocks, and puts it in place. Throws files::FileError on failure;
// the final name then keeps what it held.
void writeNewCoordinateFile(const std::string& name, const NewCoordinateFile& file,
                            files::Existing existing);

}  // namespace routegen
