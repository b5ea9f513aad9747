// The scan-mode lookup must answer exactly as a scan of the number fields from
// the first record does, whatever has been written or appended meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/coordinate_test_dir.hpp"
#include "support/coordinate_fixture.hpp"

namespace routegen {
namespace {

using testing_support::FixturePoint;
using testing_support::readBytes;

struct ScanAnswer {
  std::int32_t number = -1;
  double northing = 0.0;
  std::int64_t offset = -1;
};

// The plain scan, on the file's bytes: number fields record by record from
// offset 38, the first whole record holding the number wins.
ScanAnswer plainScan(const std::string& bytes, std::int32_t number) {
  for (std::size_t offset = 38; offset + 45 <= bytes.size(); offset += 45) {
    if (testing_support::int32At(bytes, offset) == number && number > 0) {
      return {number, testing_support::doubleAt(bytes, offset + 4), static_cast<std::int64_t>(offset)};
    }
  }
  return {};
}

void expectSameAsPlainScan(CoordinateFile& file, const std::string& path, const std::string& when) {
  std::string bytes = readBytes(path);
  for (std::int32_t n = 0; n <= 30; ++n) {
    ScanAnswer expected = plainScan(bytes, n);
    FoundPoint found = file.findPoint(n);
    const PointRecord& got = found.point;
    ASSERT_EQ(got.number, expected.number) << when << ", point " << n;
    ASSERT_EQ(got.northing, expected.number == -1 ? 0.0 : expected.northing) << when << ", point " << n;
    ASSERT_EQ(found.record, expected.number == -1 ? -1 : (expected.offset - 38) / 45) << when << ", point " << n;
  }
}

TEST(ScanIndexTest, AnswersAsPlainScanThroughWritesAndOutsideChanges) {
  coordinates_testing::ScratchFolder folder;
  std::string path = folder.file("SCAN.cr5");
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> numberOf(-3, 25);
  std::vector<FixturePoint> records;
  for (int k = 0; k < 60; ++k) {
    int n = numberOf(random);
    records.push_back(FixturePoint{n == 0 ? -1 : n, 1000.0 + k, 500.0 + k, -9999.0, "R" + std::to_string(k)});
  }
  testing_support::writeCoordinateFile(path, -1, 25, records);
  CoordinateFile file;
  ASSERT_EQ(file.open(path), HeaderRead::ok);
  expectSameAsPlainScan(file, path, "as built");

  for (int step = 0; step < 200; ++step) {
    std::int32_t n = 1 + step % 27;
    FoundPoint found = file.findPoint(n);
    bool overwrite = found.point.number != -1 && step % 3 != 0;
    // Some overwrites give the record another number or empty it (0, 0).
    std::int32_t written = step % 5 == 0 ? 1 + (step * 7) % 28 : n;
    double coordinate = step % 4 == 0 ? 0.0 : 2000.0 + step;
    const PointRecord point{written, coordinate, coordinate, noElevation, "W"};
    if (overwrite) {
      file.writeRecord(found.record, point);
    } else {
      file.writePoint(point);
    }
    expectSameAsPlainScan(file, path, "after write " + std::to_string(step));
  }

  // Records appended by another program are found as the scan finds them; the
  // file cut back by it ends the program at the next lookup.
  std::string extra = testing_support::recordBytes({29, 9.0, 9.0, -9999.0, "OUT"}) +
                      testing_support::recordBytes({2, 8.0, 8.0, -9999.0, "OUT"});
  std::string bytes = readBytes(path) + extra;
  testing_support::writeBytes(path, bytes);
  expectSameAsPlainScan(file, path, "after outside append");
  ASSERT_EQ(truncate(path.c_str(), 38 + 45 * 10 + 7), 0);
  try {
    file.findPoint(2);
    ADD_FAILURE() << "no stop after outside truncation";
  } catch (const CoordinateFileChanged& changed) {
    EXPECT_EQ(changed.name, path);
  }
  file.close();
}

TEST(ScanIndexTest, LargeFileIsReadInBlocks) {
  coordinates_testing::ScratchFolder folder;
  std::string path = folder.file("BIG.cr5");
  std::vector<FixturePoint> records;
  for (int k = 1; k <= 20000; ++k) records.push_back(FixturePoint{k, 1.0 * k, 2.0 * k, -9999.0, ""});
  records.push_back(FixturePoint{7, -7.0, -7.0, -9999.0, "LATE"});
  testing_support::writeCoordinateFile(path, -1, 20000, records);
  CoordinateFile file;
  ASSERT_EQ(file.open(path), HeaderRead::ok);
  for (int k : {20000, 1, 4096, 4097, 8193, 7}) {
    FoundPoint found = file.findPoint(k);
    EXPECT_EQ(found.point.number, k);
    EXPECT_EQ(found.point.northing, 1.0 * k);
    EXPECT_EQ(found.record, k - 1);
  }
  EXPECT_EQ(file.readPoint(20001).number, -1);
  file.close();
}

}  // namespace
}  // namespace routegen
