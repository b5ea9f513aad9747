// Runs of plain point lines read on several threads: the short lines the
// reader holds whole, each read the quick way (readPlainPoint) by the
// thread whose slice of the run it lies in, and handed on in the order of
// the file up to the first line that is not plain, which is left to the
// general reading. A run starts at one line and doubles while its lines are
// all plain, so that a file where plain lines and others alternate reads
// few lines twice; a short run is read on the caller's thread alone.
#pragma once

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

  QuickLines(char separator, unsigned threads) : separator_(separator), threads_(threads) {}

  // Hands the points of the plain lines that come next to take, in file
  // order, and passes their lines: how many (0 when the next line is for
  // the general reading).
  std::size_t take(CsvReader& reader, FieldOrder order, const Take& take);

 private:
  void readSlice(unsigned slice, unsigned slices, FieldOrder order);

  char separator_;
  unsigned threads_;
  std::size_t run_ = 1;
  std::optional<SliceCrew> crew_;  // started at the first run long enough
  std::vector<std::string_view> lines_;
  std::vector<routegen::PointRecord> points_;
  std::vector<char> plain_;
};

}  // namespace cogo
