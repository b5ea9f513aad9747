// The allocation of a point number through its questions, whoever answers
// them: which questions come, in what order, and what the next number and the
// file are afterwards. The screens of ROUTEGEN's answers are tested with its
// dialogues (tests/routegen/shell).
#include "routegen/coordinates/point_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/coordinate_test_dir.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/point_number_answers.hpp"

namespace routegen {
namespace {

using testing_support::FixturePoint;
using testing_support::ScriptedPointNumbers;

// Points 1..last of a direct-mode file, all occupied but the free ones.
void writeOccupiedExcept(const std::string& path, std::int32_t last, const std::vector<std::int32_t>& free) {
  // The free numbers are only left out of the list; the direct-mode fixture stores an empty record
  // in their place, so the file still has a record for each number from 1 to last.
  std::vector<FixturePoint> points;
  for (std::int32_t n = 1; n <= last; ++n) {
    if (std::find(free.begin(), free.end(), n) == free.end()) points.push_back({n, 100.0 + n, 200.0 + n, -9999.0, "P"});
  }
  testing_support::writeDirectFile(path, 1, last, points);
}

// Each case gives the number to start from, the scripted answers, the questions expected in order,
// and the outcome. An occupiedRecord of -1 means that no existing point is written over; otherwise
// it is the index of that point, such as 29 for point 30.
TEST(PointNumberAllocation, AsksOnlyWhatTheNumberNeedsAndTakesTheAnswers) {
  struct Case {
    const char* what;
    std::int32_t next;
    ScriptedPointNumbers answers;
    std::vector<std::string> asked;
    std::int32_t taken;
    std::int64_t occupiedRecord;
    std::int32_t headerLast;
  };
  auto answers = [](std::deque<bool> overwrite, std::deque<std::int32_t> starts, std::deque<bool> proceed,
                    std::deque<std::int32_t> next) {
    ScriptedPointNumbers a;
    a.overwrite = std::move(overwrite);
    a.searchStarts = std::move(starts);
    a.proceed = std::move(proceed);
    a.nextNumbers = std::move(next);
    return a;
  };
  // The file holds points 1 to 250 with only 120 free. For 118, a baseline point, the overwrite
  // answer is ignored: the search starts at 119, finds it occupied and stops at 120. Number 300
  // lies 50 beyond the last point and needs consent, while the search answered with 260 goes 10
  // beyond without being asked.
  std::vector<Case> cases = {
      {"a free number inside the file", 120, {}, {}, 120, -1, 250},
      {"the number after the last", 251, {}, {}, 251, -1, 251},
      {"an occupied point written over", 30, answers({true}, {}, {}, {}), {"occupied 30"}, 30, 29, 250},
      {"a baseline point is searched past, even when overwrite is answered", 118,
       answers({true}, {119}, {}, {}), {"occupied 118 (baseline)", "search from? 119", "searched to 120"}, 120, -1, 250},
      {"a search from a number beyond the end goes on to it", 5, answers({false}, {260}, {}, {}),
       {"occupied 5", "search from? 6"}, 260, -1, 260},
      {"far beyond the end declined, then a near number", 300, answers({}, {}, {false}, {251}),
       {"beyond 300 by 50", "next? 300"}, 251, -1, 251},
      {"far beyond the end accepted", 300, answers({}, {}, {true}, {}), {"beyond 300 by 50"}, 300, -1, 300},
  };
  // Taken by reference and not const, because the allocation records its questions in the case's
  // own answers object.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    coordinates_testing::ScratchFolder folder;
    const std::string path = folder.file("ROAD.cr5");
    writeOccupiedExcept(path, 250, {120});
    CoordinateFile file;
    ASSERT_EQ(file.open(path), HeaderRead::ok);
    std::int32_t next = c.next;
    // Baseline numbers may be negative, as -119 is here, and the list contains a 0 as well.
    const std::vector<std::int32_t> baseline = {116, 118, -119, 0};
    const PointSlot slot = allocatePointNumber(c.answers, file, next, baseline);
    EXPECT_EQ(c.answers.asked, c.asked);
    EXPECT_EQ(next, c.taken);
    EXPECT_EQ(slot.occupiedRecord, c.occupiedRecord);
    EXPECT_EQ(file.lastPointNumber(), c.headerLast);
    // The header on disk already carries the new last number before the point itself is written:
    // allocating stores it, and writeIntoSlot follows. For 30 and 120, inside the file, it stays
    // at 250.
    EXPECT_EQ(testing_support::int32At(testing_support::readBytes(path), 30), c.headerLast);
    writeIntoSlot(file, slot, PointFields{next, 1, 2, 3, "NEW"});
    EXPECT_EQ(file.readPoint(next).description, "NEW");
  }
}

// The next point of a direct-mode file is appended the short way; the short
// way writes the bytes the allocation and the write would, and is not taken
// where the file is not exactly at its next point.
TEST(PointNumberAllocation, TheNextPointOfTheFileIsAppendedAsTheAllocationWouldStoreIt) {
  struct Case {
    const char* what;
    std::int32_t first;
    std::int32_t headerLast;
    std::int32_t recordsTo;  // points first..recordsTo are in the file
    std::string tail;        // bytes after the last whole record
    std::int32_t next;
    bool appends;
  };
  // The short way needs three things at once: the number follows the last record, the header
  // agrees with the records, and no partial record trails them. In a file without records starting
  // at 5, the header says 4 and 5 is next. With the header at 25 but only 20 records, 26 would
  // need empty records first, so it is left to the allocation.
  const std::vector<Case> cases = {
      {"the number after the last", 1, 20, 20, "", 21, true},
      {"a file starting at 100", 100, 120, 120, "", 121, true},
      {"a file without records", 5, 4, 4, "", 5, true},
      {"an occupied number", 1, 20, 20, "", 20, false},
      {"a gap after the last", 1, 20, 20, "", 22, false},
      {"a header beyond the records", 1, 25, 20, "", 26, false},
      {"a record cut short at the end", 1, 20, 20, std::string(12, 'x'), 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second point, at 0, 0, is stored as an empty record. The short way must follow that rule
    // too and still move the header on.
    for (const FixturePoint& point : {FixturePoint{c.next, 10.5, 20.25, 3.0, "0+01.50\\Rt5.00"},
                                      FixturePoint{c.next, 0.0, 0.0, 3.0, "AT ORIGIN"}}) {
      coordinates_testing::ScratchFolder folder;
      const std::string shortWay = folder.file("SHORT.cr5"), longWay = folder.file("LONG.cr5");
      std::vector<FixturePoint> points;
      for (std::int32_t n = c.first; n <= c.recordsTo; ++n) points.push_back({n, 1.0 * n, 2.0 * n, -9999.0, "P"});
      testing_support::writeCoordinateFile(shortWay, c.first, c.headerLast, points);
      testing_support::writeBytes(shortWay, testing_support::readBytes(shortWay) + c.tail);
      // Both ways start from identical bytes, so a later difference can only come from how the
      // point was stored.
      testing_support::writeBytes(longWay, testing_support::readBytes(shortWay));
      const PointFields fields{point.number, point.northing, point.easting, point.elevation, point.description};

      CoordinateFile file;
      ASSERT_EQ(file.open(shortWay), HeaderRead::ok);
      EXPECT_EQ(file.appendsNext(c.next), c.appends);
      if (!c.appends) continue;
      file.appendNext(fields);

      CoordinateFile other;
      ASSERT_EQ(other.open(longWay), HeaderRead::ok);
      ScriptedPointNumbers noAnswers;
      std::int32_t next = c.next;
      writeIntoSlot(other, allocatePointNumber(noAnswers, other, next, std::vector<std::int32_t>{0}), fields);
      // An unasked question matters as much as equal bytes: the short way puts none, so it may
      // stand in for the allocation only where the allocation would ask nothing either.
      EXPECT_TRUE(noAnswers.asked.empty());
      EXPECT_EQ(testing_support::readBytes(shortWay), testing_support::readBytes(longWay));
      EXPECT_EQ(file.lastPointNumber(), c.next);
      // Holds for the point at 0, 0 as well: its record is empty, yet its number is used up and
      // the next append goes after it.
      EXPECT_FALSE(file.appendsNext(c.next)) << "the number is taken now";
      EXPECT_TRUE(file.appendsNext(c.next + 1)) << "and the one after it is next";
    }
  }
}

// A scan-mode file appends its points anywhere: it has no next point.
TEST(PointNumberAllocation, AScanModeFileHasNoNextPointToAppend) {
  coordinates_testing::ScratchFolder folder;
  const std::string path = folder.file("SCAN.cr5");
  testing_support::writeCoordinateFile(path, -1, 2, {{2, 1, 1, -9999.0, "B"}, {1, 2, 2, -9999.0, "A"}});
  CoordinateFile file;
  ASSERT_EQ(file.open(path), HeaderRead::ok);
  // With two records and a reported first number of 1, direct-mode reckoning would make 3 the next
  // point. The mode itself has to rule it out.
  EXPECT_FALSE(file.appendsNext(3));
}

}  // namespace
}  // namespace routegen
