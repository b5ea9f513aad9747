// What an import writes, decided from the checked points and the coordinate
// file as it is, before anything is written: the records, their order, the
// header's new last point number, and the points refused. A plan holds
// numbers only; the points' records stay where the import keeps them, named
// by their place in the CSV.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cogo/point_lines.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

// A coordinate file that is already there.
struct ExistingFile {
  std::string name;
  bool scanMode = false;
  std::int32_t firstPointNumber = 1;  // direct mode
  std::int32_t lastPointNumber = 0;
  std::vector<std::int32_t> storedNumbers;  // of every whole record, in file order; -1 empty
};

inline constexpr std::uint32_t gapSource = UINT32_MAX;

// Sixteen bytes, so that the plan of a big import stays small.
struct RecordWrite {
  std::int64_t record = 0;                            // counted from 0
  std::int32_t number = routegen::emptyRecordNumber;  // the point's, or -1 for an empty record
  std::uint32_t source = gapSource;                   // the point's place in the CSV, or gapSource
};

struct ImportPlan {
  RefusalList refusals;  // points that cannot go in
  std::string refusal;   // why the import as a whole cannot go in; empty when it can
  std::optional<std::int32_t> raisedLastPointNumber;
  std::vector<RecordWrite> writes;  // in record order
  long added = 0;
  long replaced = 0;
  long emptyRecords = 0;  // written for the gaps in a direct-mode file
};

// The empty record of a gap, with the bytes ROUTEGEN writes for one.
routegen::PointRecord gapRecord();

// Into an existing file (points: by number, each once): a number that holds a
// point is refused unless replace (in scan mode the first record in file
// order holding it is written over). In direct mode a number below the first
// point number has no record and is refused; numbers beyond the records
// extend the file, with empty records for the gaps. In scan mode new points
// are appended in the order of the CSV.
ImportPlan planImport(const ExistingFile& file, const std::vector<CheckedPoint>& points, bool replace);

struct NewFilePlan {
  std::string refusal;  // empty when the file can be made
  bool scanMode = false;
  std::int32_t firstPointNumber = 1;  // direct mode: the number of the first record
  std::int32_t lastPointNumber = 0;
  long records = 0;
};

// A new file (points: by number, each once): direct mode from the lowest
// number of the CSV to the highest, an empty record for every number between
// that the CSV does not hold; or scan mode with the records in the order of
// the CSV.
NewFilePlan planNewFile(const std::vector<CheckedPoint>& points, bool scanMode);

}  // namespace cogo
