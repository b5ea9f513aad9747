#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cogo/point_lines.hpp"
#include "routegen/coordinates/record_layout.hpp"
#include "cogo/small_blocks.hpp"

namespace {

using cogo::Reading;

// What a reading finds, every field of it, and the kept records' bytes.
struct Found {
  std::vector<std::string> points;    // line, number, ordinal
  std::vector<std::string> refusals;  // line and reason of the first ones
  long refusalCount = 0;
  cogo::FieldOrder order = cogo::FieldOrder::pnezd;
  bool surveyed = true;
  std::string kept;
  bool operator==(const Found&) const = default;
};

Found readWith(const std::string& text, std::size_t blockSize, unsigned threads, Reading reading) {
  cogo_testing::SmallBlocks blocks(text, blockSize);
  Found found;
  const cogo::CheckedLines lines = cogo::checkPointLines(
      blocks, ',', std::nullopt,
      [&](const routegen::PointRecord& point) {
        const routegen::RecordBytes bytes = routegen::recordBuffer(point, point.number);
        found.kept.append(bytes.data(), bytes.size());
      },
      reading, threads);
  for (const cogo::CheckedPoint& p : lines.points) {
    found.points.push_back(std::to_string(p.line) + " " + std::to_string(p.number) + " " + std::to_string(p.ordinal));
  }
  for (const cogo::LineRefusal& r : lines.refusals.first()) found.refusals.push_back(std::to_string(r.line) + r.reason);
  found.refusalCount = lines.refusals.count();
  found.order = lines.order;
  found.surveyed = lines.surveyed;
  return found;
}

// Long runs of plain lines (LF and CR LF) between lines for the general
// reading: quoted line ends, refused numbers and descriptions, a number
// twice, blank lines, a last line without its line end.
std::string mixedText(int lines, int quotedEvery) {
  std::string text = "Point,Easting,Northing,Elevation,Description\r\n";
  for (int i = 1; i <= lines; ++i) {
    const int number = i % 401 == 0 ? i - 5 : i;
    std::string line = std::to_string(number) + "," + std::to_string(2000 + i) + ".125," +
                       std::to_string(5000 - i) + ".5," + (i % 7 ? "100.25" : "") + ",P" + std::to_string(i % 50);
    if (i % quotedEvery == 0) line = std::to_string(i) + ",1,2,3,\"TWO\nLINES\"";
    if (i % 613 == 0) line = "x" + line;
    if (i % 877 == 0) line += "SEVENTEEN BYTES!!";
    if (i % 1009 == 0) line = "  \t";
    text += line + (i % 3 ? "\r\n" : "\n");
  }
  return text + "999999,1,2,3,LAST";
}

// The same points, refusals, order and records for any number of threads
// and any cut of the text into blocks; runs long enough for the threads
// come with blocks of tens of kilobytes.
TEST(PointLinesOnThreads, FindTheSameAsOneThread) {
  for (int quotedEvery : {997, 2}) {
    const std::string text = mixedText(20000, quotedEvery);
    for (Reading reading : {Reading::whole, Reading::whileSurveyed}) {
      const Found alone = readWith(text, text.size(), 1, reading);
      if (reading == Reading::whole) {
        ASSERT_GT(alone.refusalCount, 20);
      }
      ASSERT_EQ(alone.surveyed, reading == Reading::whole);
      for (unsigned threads : {2u, 4u, 7u}) {
        for (std::size_t blockSize : {std::size_t{1} << 20, std::size_t{40000}, std::size_t{4097}, std::size_t{7}}) {
          SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << blockSize << ", quoted every "
                                          << quotedEvery);
          EXPECT_EQ(readWith(text, blockSize, threads, reading), alone);
        }
      }
    }
  }
}

// A failed write of a kept point (a full disk) ends the reading with that
// failure while the threads read the next run.
TEST(PointLinesOnThreads, AFailureToKeepAPointEndsTheReading) {
  const std::string text = mixedText(20000, 997);
  for (unsigned threads : {1u, 4u}) {
    cogo_testing::SmallBlocks blocks(text, text.size());
    int kept = 0;
    const auto fullAt5000 = [&](const routegen::PointRecord&) {
      if (++kept == 5000) throw std::runtime_error("No space left on device");
    };
    EXPECT_THROW(cogo::checkPointLines(blocks, ',', std::nullopt, fullAt5000, Reading::whole, threads),
                 std::runtime_error);
    EXPECT_EQ(kept, 5000);
  }
}

}  // namespace
