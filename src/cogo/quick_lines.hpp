// Runs of plain point lines read on several threads: the short lines the
// reader holds whole, each read the quick way (readPlainPoint) by the
// thread whose slice of the run it lies in, and handed on in the order of
// the file up to the first line that is not plain, which is left to the
// general reading. While the points of a run all plain are handed on, the
// threads already read the next run. A run starts at one line and doubles
// while its lines are all plain, so that a file where plain lines and
// others alternate reads few lines twice; a short run is read on the
// caller's thread alone.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cogo/csv_reader.hpp"
#include "cogo/field_order.hpp"
#include "cogo/slice_crew.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

class QuickLines {
 public:
  using Take = std::function<void(const routegen::PointRecord& point, long line)>;

  QuickLines(char separator, FieldOrder order, unsigned threads)
      : separator_(separator), order_(order), threads_(threads) {}

  // Hands the points of the plain lines that come next to take, in file
  // order, and passes their lines: how many (0 when the next line is for
  // the general reading). The order stays that of the first call.
  std::size_t take(CsvReader& reader, const Take& take);

 private:
  // The lines of a run, and what the quick reading made of each.
  struct Run {
    std::vector<std::string_view> lines;
    std::vector<routegen::PointRecord> points;
    std::vector<char> plain;
  };

  void start(CsvReader& reader, Run& run);
  void readSlice(Run& run, unsigned slice, unsigned slices);

  char separator_;
  FieldOrder order_;
  unsigned threads_;
  std::size_t length_ = 1;  // of the next run
  std::array<Run, 2> runs_;
  int current_ = 0;
  bool ahead_ = false;  // the current run is read already, at the place the reader stands
  std::function<void(unsigned)> work_;
  std::optional<SliceCrew> crew_;  // started at the first run long enough; ended before the runs
};

}  // namespace cogo
