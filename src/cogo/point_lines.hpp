// The point lines of a CSV file, each checked as the coordinate file needs
// it: a point number from 1 to 2147483647, northing and easting finite
// numbers and not both 0, the elevation a finite number or empty, the
// description at most 16 bytes without control characters, no number twice.
//
// The lines are read as a stream: what is kept of the file is a few numbers
// per point and the first refusals, so that any file is checked in the same
// small memory; the points themselves go to the caller one by one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cogo/field_order.hpp"
#include "common/files/read_file.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

struct CsvPoint {
  long line = 0;
  routegen::PointRecord point;
};

// A line that cannot be imported, and why, in words for the surveyor.
struct LineRefusal {
  long line = 0;
  std::string reason;
};

// The first refusals in the order of the file (at most problemsShown of
// them), and how many there are in all.
class RefusalList {
 public:
  void add(long line, std::string reason);
  void add(const RefusalList& other);
  long count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::vector<LineRefusal>& first() const { return first_; }

 private:
  std::vector<LineRefusal> first_;
  long count_ = 0;
};

// A point whose line passed its checks: the line, its number, and its place
// among the points handed on (counted from 0, in the order of the file).
struct CheckedPoint {
  long line = 0;
  std::int32_t number = 0;
  std::uint32_t ordinal = 0;
};

struct CheckedLines {
  std::vector<CheckedPoint> points;  // by number, each number once (its first line)
  RefusalList refusals;
  FieldOrder order = FieldOrder::pnezd;  // the order the lines were read in
  // Reading::whileSurveyed: whether the lines themselves showed the text to
  // be what surveyText finds (see there); when not, the reading stopped.
  bool surveyed = true;
};

// How far checkPointLines reads. whileSurveyed reads a text that no survey
// has seen yet, with the separator the survey would most likely find, for
// as long as the lines show that it would: the first record whole, with no
// NUL byte and the separator in it, every other line a point read the quick
// way. The first other line stops the reading.
enum class Reading { whole, whileSurveyed };

// Every record of the CSV: a first line whose first field is not a number is
// a header row. Its column names, where they are known (point, northing,
// easting, elevation, description and their usual short forms), give the
// order of northing and easting when none is given, and a header that
// contradicts the given order, or names a column where a point line cannot
// have it, is refused on its line. Every other line is a point or a
// refusal. Unquoted fields lose the blanks around them; a quoted description
// is taken as it stands. Each point is handed to keep in the order of the
// file, a number seen before too (it is refused when all is read). The
// plain lines are read on up to `threads` threads; what is found is the
// same for any number of them.
CheckedLines checkPointLines(files::BlockSource& csv, char separator, std::optional<FieldOrder> given,
                             const std::function<void(const routegen::PointRecord&)>& keep,
                             Reading reading = Reading::whole, unsigned threads = 1);

struct PointLines {
  std::vector<CsvPoint> points;       // in the order of the file
  std::vector<LineRefusal> refusals;  // the first ones, in the order of the file
};

// The same for a text in memory, with the points kept.
PointLines readPointLines(std::string_view text, std::optional<FieldOrder> given);

}  // namespace cogo
