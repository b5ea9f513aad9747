/*
 * Checks how coordinate files are read and written, against bytes that the fixture helpers lay
 * down and read back on their own. A file is a 38-byte header followed by 45-byte records. The
 * header holds the last point number at offset 30 and, at offset 34, the value that picks the
 * mode: -1 means scan mode, where a point is found by its stored number; otherwise it is the first
 * point number, from which direct mode computes a record's place. A typical test writes a file
 * into a scratch folder, opens it through CoordinateFile, acts on it, then compares raw bytes or
 * reads points back.
 */
#include "routegen/coordinates/coordinate_file.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/coordinates/coordinate_test_dir.hpp"
#include "support/coordinate_fixture.hpp"

namespace routegen {
namespace {

using coordinates_testing::ScratchFolder;
using testing_support::FixturePoint;
using testing_support::int32At;
using testing_support::readBytes;
using testing_support::recordBytes;
using testing_support::writeBytes;
using testing_support::writeCoordinateFile;
using testing_support::writeDirectFile;

// The default elevation of -9999.0 is the value a point without elevation carries in the file, so
// tests that don't care about elevation can leave it out.
FixturePoint point(std::int32_t number, double northing, double easting, double elevation = -9999.0,
                   std::string description = "") {
  return FixturePoint{number, northing, easting, elevation, std::move(description)};
}

// The action fails on the file with the system's reason, as a "Cannot
// write" FileError on its name.
void expectWriteFailure(const std::function<void()>& action, const std::string& name, const std::string& reason) {
  // Only FileError is caught, so an exception of another type leaves the helper and GoogleTest
  // reports it as a failure of the test. An action that returns normally reaches ADD_FAILURE,
  // which keeps a write that wrongly succeeds from passing unnoticed.
  try {
    action();
    ADD_FAILURE() << "no failure: " << reason;
  } catch (const files::FileError& failure) {
    EXPECT_EQ(failure.name, name);
    EXPECT_EQ(failure.action, "Cannot write");
    EXPECT_EQ(failure.reason, reason);
  }
}

// Members are destroyed in reverse order of declaration, so the file object goes before the folder
// that holds its file. The order matters for construction too: path is built from folder and must
// stay declared after it.
class CoordinateFileTest : public ::testing::Test {
 protected:
  // Closes the file here, before any member is destroyed, so it is no longer open when the scratch
  // folder is removed, even if a failed assertion ended the test early.
  ~CoordinateFileTest() override { file.close(); }

  // ASSERT_EQ needs a function returning void and leaves only this helper; the calling test
  // carries on after a failed open.
  void open(const std::string& path) { ASSERT_EQ(file.open(path), HeaderRead::ok); }

  ScratchFolder folder;
  std::string path = folder.file("ROAD.cr5");
  CoordinateFile file;
};

// --- header ---------------------------------------------------------------

TEST_F(CoordinateFileTest, HeaderGivesModeFirstAndLastPointNumbers) {
  // Only -1 selects scan mode, and the first point number is then reported as 1. Any other value
  // is taken as the first number itself, 0 included: {0, 3} gives direct mode starting at point 0.
  struct Case { std::int32_t atOffset34; std::int32_t last; bool scan; std::int32_t first; };
  for (Case c : {Case{100, 250, false, 100}, Case{-1, 7, true, 1}, Case{1, 0, false, 1}, Case{0, 3, false, 0}}) {
    writeCoordinateFile(path, c.atOffset34, c.last, {});
    CoordinateFile f;
    ASSERT_EQ(f.open(path), HeaderRead::ok);
    EXPECT_EQ(f.scanMode(), c.scan) << c.atOffset34;
    EXPECT_EQ(f.firstPointNumber(), c.first) << c.atOffset34;
    EXPECT_EQ(f.lastPointNumber(), c.last) << c.atOffset34;
    EXPECT_TRUE(f.isOpen());
    f.close();
    EXPECT_FALSE(f.isOpen());
  }
}

TEST_F(CoordinateFileTest, FileShorterThanHeaderIsRefusedAndLeftClosed) {
  // The comma expression writes the file first and then yields path for readBytes. With no points
  // given, the result is the bare 38-byte header.
  std::string header = readBytes((writeCoordinateFile(path, 1, 5, {}), path));
  // The lengths fall on both sides of the field at offset 34: 33 bytes end before it, 37 bytes
  // lack only its last byte. Each must be refused, since the mode could not be known from a
  // partial field.
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{33}, std::size_t{37}}) {
    writeBytes(path, header.substr(0, length));
    CoordinateFile f;
    EXPECT_EQ(f.open(path), HeaderRead::tooShort) << length;
    EXPECT_FALSE(f.isOpen()) << length;
  }
  writeBytes(path, header);  // exactly 38 bytes: a file of no records
  CoordinateFile f;
  EXPECT_EQ(f.open(path), HeaderRead::ok);
  f.close();
  // A missing file gives a different result from a short one, so callers can tell the two apart.
  // The same object is used again after close.
  EXPECT_EQ(f.open(folder.file("MISSING.cr5")), HeaderRead::cannotOpen);
  EXPECT_FALSE(f.isOpen());
}

// The file on disk is road.CR5 and the name asked for is ROAD.cr5. On a file system that tells
// case apart this works only if open looks for the name without regard to case.
TEST_F(CoordinateFileTest, NameDifferingOnlyInCaseIsOpened) {
  writeCoordinateFile(folder.file("road.CR5"), 10, 12, {});
  open(folder.file("ROAD.cr5"));
  EXPECT_EQ(file.firstPointNumber(), 10);
}

// --- reading --------------------------------------------------------------

TEST_F(CoordinateFileTest, DirectModeReadsRecordAtItsComputedOffset) {
  // The record at 38 + 45 x 3 = 173 holds number 777: direct mode does not
  // compare the stored number with the one asked for.
  writeDirectFile(path, 100, 105, {point(100, 1, 2), point(104, 5, 6)});
  std::string bytes = readBytes(path);
  FixturePoint atOffset173 = point(777, 5000.25, 2500.5, 12.75, "ABC");
  bytes.replace(173, 45, recordBytes(atOffset173));
  writeBytes(path, bytes);
  open(path);
  // A negative number asks for the same point as its magnitude, so -103 must lead to the same
  // offset as 103.
  for (std::int32_t asked : {103, -103}) {
    PointRecord p = file.readPoint(asked);
    EXPECT_EQ(p.number, 777);
    EXPECT_EQ(p.northing, 5000.25);
    EXPECT_EQ(p.easting, 2500.5);
    EXPECT_EQ(p.elevation, 12.75);
    EXPECT_EQ(p.description, "ABC");
  }
}

TEST_F(CoordinateFileTest, NegativeNumberReadsPointByMagnitude) {
  const FixturePoint radiusPoint = point(57, 100.5, 200.5, 3.0, "RP");
  // The two modes reach point 57 differently. Direct mode goes to index 57 - 1 = 56, while scan
  // mode has to pass point 3 and finds it at index 1.
  for (bool scan : {false, true}) {
    if (scan) {
      writeCoordinateFile(path, -1, 60, {point(3, 1, 1), radiusPoint});
    } else {
      writeDirectFile(path, 1, 60, {radiusPoint});
    }
    CoordinateFile f;
    ASSERT_EQ(f.open(path), HeaderRead::ok);
    PointRecord p = f.readPoint(-57);
    EXPECT_EQ(p.number, 57) << "scan " << scan;
    EXPECT_EQ(p.northing, 100.5) << "scan " << scan;
    EXPECT_EQ(p.description, "RP") << "scan " << scan;
    f.close();
  }
}

// A point that is not found comes back as a record numbered -1, at 0, 0 and without elevation,
// rather than as an exception. The description is not part of this check.
void expectNotFound(const PointRecord& p, const std::string& what) {
  EXPECT_EQ(p.number, -1) << what;
  EXPECT_EQ(p.northing, 0.0) << what;
  EXPECT_EQ(p.easting, 0.0) << what;
  EXPECT_EQ(p.elevation, -9999.0) << what;
}

TEST_F(CoordinateFileTest, DirectModeNotFoundCases) {
  writeDirectFile(path, 100, 105, {point(100, 1, 1), point(103, 7, 8, 9), point(105, 3, 3)});
  std::string whole = readBytes(path);
  // Point 105 keeps 35 of its 45 bytes. The file then has (298 - 38) / 45 = 5 whole records,
  // indexes 0 to 4, and index 5 counts as outside it.
  writeBytes(path, whole.substr(0, whole.size() - 10));  // point 105's record cut short
  open(path);
  struct Case { std::int32_t number; const char* why; };
  // With the first number at 100, number 99 gives index -1 and 0 gives -100, neither of which may
  // turn into a read inside the header. The last case has the magnitude 2147483648, which a 32-bit
  // integer can't hold, so the sign must not be dropped in 32-bit arithmetic.
  for (Case c : {Case{104, "empty record"}, Case{99, "before the first record"},
                 Case{0, "before the first record"}, Case{105, "truncated last record"},
                 Case{106, "past the end"}, Case{2147483647, "far past the end"},
                 Case{-2147483647 - 1, "magnitude beyond 32 bits"}}) {
    expectNotFound(file.readPoint(c.number), c.why);
  }
  // A point that exists is still found after the run of failed lookups on the same open file.
  EXPECT_EQ(file.readPoint(103).number, 103);
}

TEST_F(CoordinateFileTest, ScanModeNotFoundCases) {
  // Only the number asked for loses its sign; stored numbers are compared as they stand. Asking
  // for 1 must therefore not match the stored -1, nor 9 the stored -9.
  std::vector<FixturePoint> records = {point(-1, 0, 0), point(4, 1, 1), point(-9, 2, 2), point(9, 5, 5)};
  writeCoordinateFile(path, -1, 9, records);
  std::string bytes = readBytes(path);
  writeBytes(path, bytes.substr(0, bytes.size() - 5));  // point 9's record cut short
  open(path);
  struct Case { std::int32_t number; const char* why; };
  for (Case c : {Case{0, "point 0"}, Case{1, "only an empty record (-1)"}, Case{5, "absent"},
                 Case{9, "only -9 and a truncated record"}, Case{-2147483647 - 1, "magnitude beyond 32 bits"}}) {
    expectNotFound(file.readPoint(c.number), c.why);
  }
  FoundPoint found = file.findPoint(-4);
  EXPECT_EQ(found.point.number, 4);
  EXPECT_EQ(found.record, 1);
}

// The records in file order, for programs that walk the whole file: empty
// records read as not found, a record cut short at the end is none, and the
// walk reads in blocks (more records than one block holds).
TEST_F(CoordinateFileTest, RecordsInFileOrderLeaveOutTheCutLastRecord) {
  std::vector<FixturePoint> records;
  // Every seventh record, from index 3 on, is empty. The others hold number k + 1 and easting -k,
  // so the callback can check each record against its index alone.
  for (int k = 0; k < 5000; ++k) records.push_back(k % 7 == 3 ? point(-1, 0, 0) : point(k + 1, k, -k, 1.5, "R"));
  writeCoordinateFile(path, -1, 5000, records);
  const std::string whole = readBytes(path);
  writeBytes(path, whole.substr(0, whole.size() - 9));  // the last record cut short
  open(path);
  EXPECT_EQ(file.wholeRecordCount(), 4999);
  EXPECT_EQ(file.readRecord(4998).number, 4999);
  EXPECT_EQ(file.readRecord(4999).number, -1);  // the cut record
  EXPECT_EQ(file.readRecord(-1).number, -1);
  EXPECT_EQ(file.readRecord(3).number, -1);     // an empty record
  std::vector<std::int64_t> visited;
  std::int64_t points = 0;
  file.forEachRecord([&](std::int64_t k, const PointRecord& p) {
    visited.push_back(k);
    // Empty records are still visited and keep their index; only the count of points leaves them
    // out.
    if (p.number == -1) return;
    ++points;
    EXPECT_EQ(p.number, k + 1);
    EXPECT_EQ(p.easting, -k);
  });
  ASSERT_EQ(visited.size(), 4999u);
  EXPECT_EQ(visited.front(), 0);
  EXPECT_EQ(visited.back(), 4998);
  // Among indexes 0 to 4998 the empty ones are 3, 10, ... 4994, which makes 714.
  EXPECT_EQ(points, 4999 - 714);
}

// Writing a record at a given index: one record there, in either mode, the
// empty-record rule kept; an index before the first record is refused.
TEST_F(CoordinateFileTest, WriteRecordAtAnIndex) {
  // The same steps run in direct mode (1) and scan mode (-1), as writing by index does not depend
  // on how points are looked up.
  for (std::int32_t first : {1, -1}) {
    writeCoordinateFile(path, first, 3, {point(1, 1, 1), point(2, 2, 2), point(3, 3, 3)});
    open(path);
    // Number 8 goes to index 1, where direct mode would expect point 2: the index alone decides
    // the place, and the stored number is not checked against it.
    file.writeRecord(1, PointRecord{8, 80, 80, 8, "EIGHT"});
    file.writeRecord(2, PointRecord{9, 0, 0, 9, "GONE"});
    std::string bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 38u + 45 * 3) << first;
    EXPECT_EQ(bytes.substr(38 + 45, 45), recordBytes(point(8, 80, 80, 8, "EIGHT"))) << first;
    // The record written with northing and easting both 0 starts at 38 + 90 = 128 and is stored
    // with number -1, whatever number it was given.
    EXPECT_EQ(int32At(bytes, 38 + 90), -1) << first;
    expectWriteFailure([&] { file.writeRecord(-1, PointRecord{1, 1, 1, 1, "X"}); }, path, "Invalid argument");
    EXPECT_EQ(readBytes(path), bytes) << first;
    file.close();
  }
}

// --- writing --------------------------------------------------------------

std::string int32Bytes(std::int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
  return s;
}

// The memcpy carries over the bit pattern of the double unchanged; a cast would convert the value
// instead.
std::string doubleBytes(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, 8);
  std::string s;
  for (int i = 0; i < 8; ++i) s += static_cast<char>((u >> (8 * i)) & 0xff);
  return s;
}

// The description field is 17 bytes: at most 16 characters, a zero byte right after the text,
// spaces up to the 16th byte, and a zero byte at the end. "ABC" thus gives 3 + 1 + 12 + 1 bytes.
// With 15 characters no room is left for spaces and two zero bytes stand together; longer text is
// cut at 16.
TEST_F(CoordinateFileTest, WritePointStoresExactRecordBytes) {
  using namespace std::string_literals;
  struct Case { std::string description; std::string field; };
  // The s suffix is needed because these literals contain zero bytes: built from a plain character
  // pointer, the string would end at the first of them.
  const std::vector<Case> cases = {
      {"ABC", "ABC\0"s + std::string(12, ' ') + "\0"s},
      {"", "\0"s + std::string(15, ' ') + "\0"s},
      {"12+34.56\\Lt123.4", "12+34.56\\Lt123.4\0"s},          // 16 characters
      {"12+34.56\\Lt123.45", "12+34.56\\Lt123.4\0"s},         // 17 characters
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP\0"s},        // 20 characters
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO\0\0"s},            // 15 characters
  };
  writeDirectFile(path, 1, 10, {});
  open(path);
  for (const Case& c : cases) {
    file.writePoint(PointRecord{4, 1234.5, -98.25, 101.125, c.description});
    std::string expected = int32Bytes(4) + doubleBytes(1234.5) + doubleBytes(-98.25) + doubleBytes(101.125) + c.field;
    // Guards the table itself: 4 + 3 x 8 + 17 = 45, so a case with a field of the wrong length
    // fails here and not as a puzzling mismatch below.
    ASSERT_EQ(expected.size(), 45u);
    std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.substr(38 + 45 * 3, 45), expected) << c.description;
    EXPECT_EQ(bytes.size(), 38u + 45 * 10) << c.description;
  }
}

TEST_F(CoordinateFileTest, PointAtZeroZeroIsStoredEmptyAndNotFound) {
  writeDirectFile(path, 1, 10, {point(6, 5, 5)});
  open(path);
  // Northing and easting of 0 mark a record as empty, so a point really lying at 0, 0 can't be
  // kept. Its elevation and description don't save it, and the point 6 stored before is lost.
  file.writePoint(PointRecord{6, 0.0, 0.0, 55.0, "X"});
  EXPECT_EQ(int32At(readBytes(path), 38 + 45 * 5), -1);
  expectNotFound(file.readPoint(6), "written at 0, 0");
  // Only both at 0 makes an empty record.
  file.writePoint(PointRecord{7, 0.0, 1.0, 55.0, "X"});
  EXPECT_EQ(file.readPoint(7).number, 7);
}

TEST_F(CoordinateFileTest, ScanModeFindsAndOverwritesFirstRecordInFileOrder) {
  writeCoordinateFile(path, -1, 20,
                      {point(-1, 0, 0), point(12, 100, 100, -9999, "FIRST"), point(5, 1, 1),
                       point(12, 200, 200, -9999, "SECOND")});
  open(path);
  FoundPoint found = file.findPoint(12);
  EXPECT_EQ(found.point.description, "FIRST");
  EXPECT_EQ(found.record, 1);
  // Overwriting goes through the index that findPoint returned. Calling writePoint here would
  // append in scan mode and leave the old record as the first match.
  file.writeRecord(found.record, PointRecord{12, 300, 300, 7, "NEW"});
  std::string bytes = readBytes(path);
  EXPECT_EQ(bytes.size(), 38u + 45 * 4);
  EXPECT_EQ(bytes.substr(38 + 45, 45), recordBytes(point(12, 300, 300, 7, "NEW")));
  EXPECT_EQ(bytes.substr(38 + 45 * 3, 45), recordBytes(point(12, 200, 200, -9999, "SECOND")));
  EXPECT_EQ(file.readPoint(12).description, "NEW");
}

TEST_F(CoordinateFileTest, ScanModeWithoutOverwriteAppendsEvenOverEmptyRecords) {
  writeCoordinateFile(path, -1, 20, {point(-1, 0, 0), point(3, 1, 1), point(-1, 0, 0)});
  open(path);
  file.readPoint(3);
  file.writePoint(PointRecord{21, 10, 20, 30, "A"});
  // Scan mode doesn't check for duplicates on writing. As a lookup returns the first match, the
  // old point 3 with northing 1 goes on hiding the new one, which the last check confirms.
  file.writePoint(PointRecord{3, 11, 21, 31, "B"});  // a second 3, after the first
  std::string bytes = readBytes(path);
  ASSERT_EQ(bytes.size(), 38u + 45 * 5);
  EXPECT_EQ(bytes.substr(38 + 45 * 3, 45), recordBytes(point(21, 10, 20, 30, "A")));
  EXPECT_EQ(bytes.substr(38 + 45 * 4, 45), recordBytes(point(3, 11, 21, 31, "B")));
  EXPECT_EQ(file.readPoint(21).description, "A");
  EXPECT_EQ(file.readPoint(3).northing, 1.0);
}

TEST_F(CoordinateFileTest, ScanModeAppendWritesOverTruncatedLastRecord) {
  writeCoordinateFile(path, -1, 20, {point(3, 1, 1), point(4, 2, 2)});
  std::string bytes = readBytes(path);
  // Leaves 25 bytes of the second record. The append must start at the last whole-record boundary,
  // 38 + 45 = 83; starting at the raw end of the file would put this and later records out of step
  // with the 45-byte grid.
  writeBytes(path, bytes.substr(0, bytes.size() - 20));
  open(path);
  file.writePoint(PointRecord{8, 5, 5, 5, "C"});
  bytes = readBytes(path);
  ASSERT_EQ(bytes.size(), 38u + 45 * 2);
  EXPECT_EQ(bytes.substr(38 + 45, 45), recordBytes(point(8, 5, 5, 5, "C")));
  EXPECT_EQ(file.readPoint(8).description, "C");
}

// A record cut short by a kill in the middle of its write must not become a
// whole but damaged point when a later record is written beyond it.
TEST_F(CoordinateFileTest, DirectModeCompletesACutLastRecordAsEmptyBeforeWritingBeyondIt) {
  writeDirectFile(path, 1, 4, {point(1, 1, 1), point(2, 2, 2), point(3, 3, 3), point(4, 4, 4, 4, "CUT")});
  std::string whole = readBytes(path);
  writeBytes(path, whole.substr(0, whole.size() - 28));  // point 4 cut after 17 bytes
  open(path);
  EXPECT_EQ(file.readPoint(4).number, -1);
  file.writePoint(PointRecord{5, 5, 5, 5, "NEXT"});
  std::string bytes = readBytes(path);
  ASSERT_EQ(bytes.size(), 38u + 45 * 5);
  // The cut slot holds a complete empty record, with none of the 17 bytes left from point 4. Its
  // number of -1 is what keeps it from reading as a point.
  EXPECT_EQ(bytes.substr(38 + 45 * 3, 45), recordBytes(point(-1, 0, 0, -9999, std::string(16, ' '))));
  EXPECT_EQ(file.readPoint(4).number, -1);
  EXPECT_EQ(file.readPoint(5).description, "NEXT");

  // A write into the cut slot itself simply makes it whole.
  writeBytes(path, whole.substr(0, whole.size() - 28));
  // The bytes were put back from outside the object, so the file is opened again before the second
  // half of the test.
  open(path);
  file.writePoint(PointRecord{4, 9, 9, 9, "AGAIN"});
  EXPECT_EQ(readBytes(path).substr(38 + 45 * 3), recordBytes(point(4, 9, 9, 9, "AGAIN")));
}

TEST_F(CoordinateFileTest, HeaderOutsideLastPointNumberIsNeverWritten) {
  for (std::int32_t first : {1, -1}) {
    writeCoordinateFile(path, first, 2, {point(1, 1, 1), point(2, 2, 2)});
    std::string before = readBytes(path);
    CoordinateFile f;
    ASSERT_EQ(f.open(path), HeaderRead::ok);
    for (std::int32_t n = 3; n <= 6; ++n) {
      f.storeLastPointNumber(n);
      f.writePoint(PointRecord{n, 1.0 * n, 2.0 * n, noElevation, "P"});
    }
    // Emptying a point inside the file must not lower the last point number, which is still 6
    // below.
    f.writeRecord(f.findPoint(2).record, PointRecord{2, 0, 0, noElevation, ""});
    f.close();
    std::string after = readBytes(path);
    // Bytes 0 to 29 and 34 to 37 surround the one header field that may change, the 4 bytes at
    // offset 30.
    EXPECT_EQ(after.substr(0, 30), before.substr(0, 30)) << first;
    EXPECT_EQ(after.substr(34, 4), before.substr(34, 4)) << first;
    EXPECT_EQ(int32At(after, 30), 6) << first;
    EXPECT_EQ(after.size(), 38u + 45 * 6) << first;
  }
}

TEST_F(CoordinateFileTest, DirectModeWriteBeforeFirstRecordIsRefused) {
  writeDirectFile(path, 100, 101, {});
  std::string before = readBytes(path);
  open(path);
  // Point 99 would have index -1 and offset 38 - 45 = -7, before the start of the file, so the
  // write is refused with the header untouched.
  expectWriteFailure([&] { file.writePoint(PointRecord{99, 1, 1, noElevation, ""}); }, path, "Invalid argument");
  EXPECT_EQ(readBytes(path), before);
}

// --- beyond 2 GiB -----------------------------------------------------------

// A file offset of 32 bits ends at 2 GiB, which a direct-mode file passes at
// record 47721858; a file from point -2147483648 to 2147483647 reaches 193 GB.
TEST(CoordinateFileLayout, OffsetsAndCountsPassTwoGigabytes) {
  // Checked while compiling, so an offset computed in 32 bits stops the build. The pair lies on
  // either side of the limit: record 47721857 starts 45 bytes below 2147483648, the next one
  // exactly on it.
  static_assert(recordOffset(47721857) == 2147483603);
  static_assert(recordOffset(47721858) == 2147483648);
  constexpr std::int64_t lastOfAll = 4294967295;  // the record of 2147483647 from -2147483648
  static_assert(recordOffset(lastOfAll) == 193273528313);
  for (const std::int64_t k : {std::int64_t{47721858}, lastOfAll}) {
    // A file ending exactly after record k has k + 1 whole records; one byte less and record k no
    // longer counts.
    EXPECT_EQ(wholeRecordsIn(recordOffset(k) + recordSize), k + 1) << k;
    EXPECT_EQ(wholeRecordsIn(recordOffset(k) + recordSize - 1), k) << k;
  }
}

// A direct-mode file of 48 million records, made as a sparse file: a point
// is written in place past 2 GiB, the records after the end are reached by
// empty records there, and the file reads back and opens again as written.
TEST_F(CoordinateFileTest, ADirectModeFileGoesOnPastTwoGigabytes) {
  constexpr std::int32_t last = 48000000;
  writeCoordinateFile(path, 1, last, {});
  std::error_code sparse;
  // Growing the file by resize adds zeros up to 38 + 45 x 48000000 = 2160000038 bytes, without 48
  // million records being written. The error code form keeps a refusal from throwing, so that the
  // test can be skipped instead.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(recordOffset(last)), sparse);
  if (sparse) GTEST_SKIP() << "no sparse file of 2 GiB here: " << sparse.message();
  open(path);
  EXPECT_EQ(file.wholeRecordCount(), last);
  file.writePoint(PointRecord{last, 5000.25, 7000.5, 12.5, "FAR"});
  // Leaves out one number on purpose: the file ends after point 48000000, so writing 48000002 has
  // to put an empty record at the place of 48000001 first.
  file.storeLastPointNumber(last + 2);
  file.writePoint(PointRecord{last + 2, 5001.25, 7001.5, 13.5, "FARTHER"});
  // Looks whether the file was removed or cut short meanwhile. This run's own writes past 2 GiB
  // must not be taken for such a change.
  file.verify();
  EXPECT_EQ(file.length(), recordOffset(last + 2));
  EXPECT_EQ(file.readPoint(last).description, "FAR");
  EXPECT_EQ(file.readPoint(last + 1).number, -1);  // the empty record that reached it
  EXPECT_EQ(file.findPoint(last + 2).record, last + 1);
  file.close();

  // Only the 45 bytes of interest are read, through a separate stream; reading the whole file as
  // other tests do would load over 2 GB into memory.
  std::ifstream bytes(path, std::ios::binary);
  bytes.seekg(recordOffset(last - 1));
  std::string record(45, '\0');
  bytes.read(record.data(), 45);
  EXPECT_EQ(record, recordBytes(point(last, 5000.25, 7000.5, 12.5, "FAR")));
  open(path);
  EXPECT_EQ(file.lastPointNumber(), last + 2);
  EXPECT_EQ(file.knownRecordCount(), last + 2);
  EXPECT_EQ(file.readPoint(last + 2).description, "FARTHER");
}

// --- write failures -------------------------------------------------------

TEST_F(CoordinateFileTest, AFailedWriteNamesTheFileAndTheSystemsReason) {
  writeDirectFile(path, 1, 3, {});
  const std::string before = readBytes(path);
  // Opened for reading alone, so that every write is refused.
  ASSERT_EQ(file.open(path, FileAccess::readOnly), HeaderRead::ok);
  // Opening for reading alone succeeds, and the refusal comes only with the first write. Point 2
  // is a write in place, while point 7 lies beyond the three records and would first need empty
  // ones; both must report the same reason.
  expectWriteFailure([&] { file.writePoint(PointRecord{2, 1, 1, noElevation, ""}); }, path, "Bad file descriptor");
  expectWriteFailure([&] { file.writePoint(PointRecord{7, 1, 1, noElevation, ""}); }, path, "Bad file descriptor");
  expectWriteFailure([&] { file.storeLastPointNumber(4); }, path, "Bad file descriptor");
  EXPECT_EQ(readBytes(path), before);
}

}  // namespace
}  // namespace routegen
