#include "routegen/coordinates/new_coordinate_file.hpp"

#include <algorithm>

#include "routegen/coordinates/record_layout.hpp"

namespace routegen {

std::int32_t lastPointNumberOf(const NewCoordinateFile& file) {
  if (!file.scanMode) {
    return static_cast<std::int32_t>(file.firstPointNumber + static_cast<std::int64_t>(file.records.size()) - 1);
  }
  std::int32_t highest = 0;
  for (const PointRecord& point : file.records) highest = std::max(highest, point.number);
  return highest;
}

void writeNewCoordinateFile(const std::string& name, const NewCoordinateFile& file,
                            files::Existing existing) {
  files::StagedFile staged(name);
  std::int32_t first = file.scanMode ? scanModeMark : file.firstPointNumber;
  staged.write(headerBytes(file.headerText, lastPointNumberOf(file), first));
  for (const PointRecord& point : file.records) staged.write(recordBytes(point, point.number));
  staged.commit(existing);
}

}  // namespace routegen
