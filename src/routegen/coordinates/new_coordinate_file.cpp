/*
 * Writes a complete coordinate file from records in memory: the header, numbered from the records
 * themselves, then each record in vector order, flushed before the commit.
 */
#include "routegen/coordinates/new_coordinate_file.hpp"

#include <algorithm>

#include "routegen/coordinates/record_layout.hpp"

namespace routegen {

std::int32_t lastPointNumberOf(const NewCoordinateFile& file) {
  if (!file.scanMode) {
    // Summed in 64 bits, then narrowed: first number 101 with 3 records gives 103, with none 100.
    return static_cast<std::int32_t>(file.firstPointNumber + static_cast<std::int64_t>(file.records.size()) - 1);
  }
  // Starting from 0 keeps empty records (-1) from ever counting.
  std::int32_t highest = 0;
  for (const PointRecord& point : file.records) highest = std::max(highest, point.number);
  return highest;
}

void writeNewCoordinateFile(const std::string& name, const NewCoordinateFile& file,
                            files::Existing existing) {
  files::StagedFile staged(name);
  files::BlockWriter writer(staged);
  std::int32_t first = file.scanMode ? scanModeMark : file.firstPointNumber;
  writer.append(headerBytes(file.headerText, lastPointNumberOf(file), first));
  for (const PointRecord& point : file.records) {
    const RecordBytes bytes = recordBuffer(point, point.number);
    writer.append(std::string_view(bytes.data(), bytes.size()));
  }
  writer.flush();
  staged.commit(existing);
}

}  // namespace routegen
