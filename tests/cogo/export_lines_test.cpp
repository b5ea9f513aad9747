#include "cogo/export_lines.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cogo/csv_writer.hpp"
#include "cogo/record_blocks.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace {

using cogo::ExportForm;
using cogo::FieldOrder;

// Points of every kind a line is written for (quoted descriptions, no
// elevation, -0, numbers that take an exponent), with runs of empty records.
std::vector<routegen::PointRecord> pointsOf(int records) {
  const char* descriptions[] = {"CL", "EP, LEFT", "\"A\" FRAME", " BM", "", "SIXTEEN BYTES OK"};
  std::vector<routegen::PointRecord> points;
  for (int k = 0; k < records; ++k) {
    if (k % 11 == 3 || (k / 50) % 7 == 6) {
      points.push_back({routegen::emptyRecordNumber, 0.0, 0.0, routegen::noElevation, ""});
      continue;
    }
    const double elevation = k % 5 == 0 ? routegen::noElevation : 100.0 + k * 1e-3;
    points.push_back({k + 1, 5000.0 + k * 0.731, k % 13 == 0 ? -0.0 : 20000.0 - k * 0.4127 * (k % 17 == 0 ? 1e-300 : 1),
                      elevation, descriptions[k % 6]});
  }
  return points;
}

std::string recordsOf(const std::vector<routegen::PointRecord>& points) {
  std::string bytes;
  for (const routegen::PointRecord& point : points) {
    const routegen::RecordBytes record = routegen::recordBuffer(point, point.number);
    bytes.append(record.data(), record.size());
  }
  return bytes;
}

// The lines as the one-point writer makes them, one after the other.
std::string linesOf(const std::vector<routegen::PointRecord>& points, FieldOrder order) {
  std::string lines;
  for (const routegen::PointRecord& point : points) {
    if (point.number != routegen::emptyRecordNumber) cogo::appendPointLine(lines, point, order);
  }
  return lines;
}

cogo::RecordReader readerOf(const std::string& records) {
  return [&records](std::int64_t first, char* into, std::int64_t count) {
    const std::int64_t whole = static_cast<std::int64_t>(records.size()) / routegen::recordSize;
    const std::int64_t got = std::clamp<std::int64_t>(whole - first, 0, count);
    const auto at = static_cast<std::size_t>(first * routegen::recordSize);
    std::memcpy(into, records.data() + at, static_cast<std::size_t>(got * routegen::recordSize));
    return got;
  };
}

std::string exported(const std::string& records, const ExportForm& form) {
  std::string out;
  cogo::exportLines(readerOf(records), form, [&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    out += piece;
  });
  return out;
}

// The same bytes whatever the threads and the blocks: blocks of one record,
// blocks that do not divide the file, slices of no record, a file that is
// one block, more threads than records in a block.
TEST(ExportLines, TheLinesAreTheSameWhateverTheThreadsAndBlocks) {
  struct Case {
    unsigned threads;
    std::int64_t blockRecords;
  };
  const Case cases[] = {{1, 1}, {1, 8192}, {2, 1}, {3, 7}, {4, 64}, {4, 8192}, {5, 1000}, {4, 3}};
  const std::vector<routegen::PointRecord> points = pointsOf(2501);
  const std::string records = recordsOf(points);
  const std::string header = cogo::headerLine(FieldOrder::penzd);
  const std::string expected = header + linesOf(points, FieldOrder::penzd);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, blocks of " << c.blockRecords);
    EXPECT_EQ(exported(records, {FieldOrder::penzd, header, c.threads, c.blockRecords}), expected);
  }
}

TEST(ExportLines, AFileOfNoPointsGivesTheHeaderAlone) {
  const std::vector<routegen::PointRecord> empty(300, {routegen::emptyRecordNumber, 0, 0, routegen::noElevation, ""});
  for (unsigned threads : {1u, 4u}) {
    EXPECT_EQ(exported(recordsOf(empty), {FieldOrder::pnezd, "", threads, 16}), "");
    EXPECT_EQ(exported("", {FieldOrder::pnezd, "H\r\n", threads, 16}), "H\r\n");
  }
}

// A failed write of a piece (a full disk) or a failed read of the file ends
// the export with that failure while the threads are at work, and what was
// handed on before it is the file's first lines.
TEST(ExportLines, AFailureEndsTheExportWithTheThreadsAtWork) {
  const std::vector<routegen::PointRecord> points = pointsOf(3000);
  const std::string records = recordsOf(points);
  const std::string lines = linesOf(points, FieldOrder::pnezd);
  for (unsigned threads : {1u, 4u}) {
    std::string out;
    int pieces = 0;
    const auto fullAfterFive = [&](std::string_view piece) {
      if (++pieces > 5) throw std::runtime_error("No space left on device");
      out += piece;
    };
    EXPECT_THROW(cogo::exportLines(readerOf(records), {FieldOrder::pnezd, "", threads, 40}, fullAfterFive),
                 std::runtime_error);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(lines.substr(0, out.size()), out);
    const cogo::RecordReader failsAtRecord1000 = [&](std::int64_t first, char* into, std::int64_t count) {
      if (first >= 1000) throw std::runtime_error("Cannot read");
      return readerOf(records)(first, into, count);
    };
    out.clear();
    EXPECT_THROW(cogo::exportLines(failsAtRecord1000, {FieldOrder::pnezd, "", threads, 100},
                                   [&](std::string_view piece) { out += piece; }),
                 std::runtime_error);
    EXPECT_EQ(lines.substr(0, out.size()), out);
  }
}

}  // namespace
