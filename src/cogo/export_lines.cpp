/*
 * Turns the records of a file into CSV lines with two blocks used in turn. While the crew writes
 * the lines of one block, the calling thread reads the records of the next. Once the crew is done
 * it is set to work on that next block, and the finished lines are handed on meanwhile. Reading
 * and handing on thus stay on the calling thread, one call at a time, and each slice has its own
 * text to write to.
 */
#include "cogo/export_lines.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cogo/csv_writer.hpp"
#include "cogo/record_blocks.hpp"
#include "cogo/slice_crew.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

// One block of records and the lines of each of its slices.
struct Block {
  std::string records;
  std::int64_t count = 0;
  std::vector<std::string> lines;
  std::vector<std::size_t> lengths;
};

class LineWriter {
 public:
  LineWriter(const ExportForm& form, unsigned slices) : form_(form), slices_(slices) {
    // Rounded up, since the cuts in writeSlice give no slice more records than this: 10 records
    // over 4 slices are cut at 0, 2, 5, 7 and 10, at most 3 each.
    const std::int64_t slice = (form.blockRecords + slices - 1) / slices;
    for (Block& block : blocks_) {
      block.records.resize(static_cast<std::size_t>(form.blockRecords * routegen::recordSize));
      block.lines.assign(slices, std::string(static_cast<std::size_t>(slice) * longestPointLine, '\0'));
      block.lengths.assign(slices, 0);
    }
  }

  Block& block(int k) { return blocks_[static_cast<std::size_t>(k)]; }

  // The lines of the block's slice: records count*slice/slices on, up to the next.
  void writeSlice(Block& block, unsigned slice) const {
    const std::int64_t from = block.count * slice / slices_;
    const std::int64_t to = block.count * (slice + 1) / slices_;
    char* const start = block.lines[slice].data();
    char* end = start;
    for (std::int64_t k = from; k < to; ++k) {
      const PointFields point = record_fields::of(block.records.data() + k * routegen::recordSize);
      if (point.number != routegen::emptyRecordNumber) end = writePointLine(end, point, form_.order);
    }
    block.lengths[slice] = static_cast<std::size_t>(end - start);
  }

 private:
  const ExportForm& form_;
  unsigned slices_;
  std::array<Block, 2> blocks_;
};

void handOnBlock(const Block& block, const PieceTaker& handOn) {
  for (std::size_t slice = 0; slice < block.lines.size(); ++slice) {
    if (block.lengths[slice] > 0) handOn(std::string_view(block.lines[slice].data(), block.lengths[slice]));
  }
}

}  // namespace

void exportLines(const RecordReader& read, const ExportForm& form, const PieceTaker& handOn) {
  if (!form.header.empty()) handOn(form.header);
  const unsigned slices = std::max(form.threads, 1u);
  LineWriter writer(form, slices);
  int current = 0;
  Block* block = &writer.block(current);
  // Holds the pointer by reference, so the same function works on whichever block the pointer
  // names when a slice runs.
  const std::function<void(unsigned)> work = [&](unsigned slice) { writer.writeSlice(*block, slice); };
  SliceCrew crew(slices);  // ended first, so that no thread is at work on what it leaves
  std::int64_t first = 0;
  block->count = read(first, block->records.data(), form.blockRecords);
  if (block->count > 0) crew.start(work);
  while (block->count > 0) {
    first += block->count;
    Block& done = *block;
    Block& next = writer.block(1 - current);
    next.count = read(first, next.records.data(), form.blockRecords);
    // The pointer may move on only after this: a slice still running would read it, and the lines
    // of the block would not be whole.
    crew.wait();
    block = &next;
    current = 1 - current;
    if (next.count > 0) crew.start(work);
    handOnBlock(done, handOn);
  }
}

}  // namespace cogo
