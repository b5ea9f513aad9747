// The point-number allocation as the surveyor meets it: the occupied menu,
// the search, a number far beyond the end and the next point number
// question, screen by screen, and what the file holds afterwards.
#include "routegen/shell/point_number_dialogues.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/fake_console.hpp"
#include "support/run_program.hpp"

namespace routegen {
namespace {

using testing_support::FakeConsole;
using testing_support::FixturePoint;
using testing_support::int32At;
using testing_support::readBytes;

const std::string occupiedMenu120 =
    "\a\fPoint #120 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n";

// The text starts with the form feed that clears the screen. After a refusal the message has
// already cleared it, so the tests cut that first character off with substr(1).
std::string searchQuestion(const std::string& defaultText, const std::string& answer) {
  return "\fEnter first point number in search >\n(default = " + defaultText + ")\n" + answer + "\n";
}

std::string nextNumberQuestion(const std::string& defaultText, const std::string& answer) {
  return "\fEnter first new point number >\n(default = " + defaultText + ")\n\n" + answer + "\n";
}

// The numbers tried follow one another without a separator, the one that ends the search included:
// 121 to 123 reads "Searching 121122123". The end must lie below the highest 32-bit number,
// because the loop counts one past it.
std::string searching(std::int32_t from, std::int32_t to) {
  std::string shown = "\fSearching ";
  for (std::int32_t n = from; n <= to; ++n) shown += std::to_string(n);
  return shown + "\f";
}

// The coordinates are derived from the number, so records of different points differ in their
// bytes. The elevation -9999.0 is how a point without elevation is stored.
FixturePoint occupied(std::int32_t n) { return FixturePoint{n, 100.0 + n, 200.0 + n, -9999.0, "P"}; }

// Points 1..last, all occupied except those listed as free.
std::vector<FixturePoint> occupiedExcept(std::int32_t last, std::vector<std::int32_t> free) {
  std::vector<FixturePoint> points;
  for (std::int32_t n = 1; n <= last; ++n) {
    if (std::find(free.begin(), free.end(), n) == free.end()) points.push_back(occupied(n));
  }
  return points;
}

class PointNumbersTest : public ::testing::Test {
 protected:
  // The body runs before any member is destroyed, so the file is closed while its folder still
  // exists.
  ~PointNumbersTest() override { file.close(); }

  // Direct mode has one record per number from first to last, so the place of a record follows
  // from its number. Points left out of the list become empty records.
  void openDirect(std::int32_t last, const std::vector<FixturePoint>& points, std::int32_t first = 1) {
    testing_support::writeDirectFile(path, first, last, points);
    openFile();
  }
  // The -1 in place of a first point number selects scan mode. Points are then found by the number
  // stored in their record, so numbers may be absent or occur twice.
  void openScan(std::int32_t last, const std::vector<FixturePoint>& records) {
    testing_support::writeCoordinateFile(path, -1, last, records);
    openFile();
  }
  void openFile() {
    // A failed assertion here leaves this helper alone; the test that called it goes on.
    ASSERT_EQ(file.open(path), HeaderRead::ok);
    const std::int32_t last = file.lastPointNumber();
    // One past the highest 32-bit number would overflow, so the next number stays at the top.
    nextNumber = last < INT32_MAX ? last + 1 : INT32_MAX;
  }
  // Runs the allocation with the typed input; all input must be used.
  std::string allocate(std::int32_t next, const std::string& typed = "") {
    nextNumber = next;
    screen.type(typed);
    // The allocation changes nextNumber in place, and the slot it returns is kept for tests that
    // write the point afterwards. Taking the transcript lets a second call in the same test be
    // compared by itself.
    slot = allocatePointNumber(questions, file, nextNumber, baseline);
    EXPECT_FALSE(screen.inputLeft());
    return screen.takeTranscript();
  }
  std::int32_t next() const { return nextNumber; }
  // Read from the disk and not from the open file object, so it shows what has really been
  // written. The last point number is at byte 30 of the header.
  std::int32_t headerLast() const { return int32At(readBytes(path), 30); }
  // The header takes 38 bytes and a record 45, so the file size gives the number of records.
  std::size_t records() const { return (readBytes(path).size() - 38) / 45; }

  testing_support::TempFolder folder;
  std::string path = folder.file("ROAD.cr5");
  FakeConsole screen;
  PointNumberDialogues questions{screen};
  CoordinateFile file;
  std::int32_t nextNumber = 1;
  std::vector<std::int32_t> baseline{0};  // the baseline list in use, ended by 0
  PointSlot slot;
};

TEST_F(PointNumbersTest, NumberAfterLastIsTakenAndStoredAtOnce) {
  openDirect(250, {});
  EXPECT_EQ(allocate(251), "");
  EXPECT_EQ(next(), 251);
  EXPECT_EQ(file.lastPointNumber(), 251);
  EXPECT_EQ(headerLast(), 251);  // before the point itself is written
  // The header already says 251 while the file still has 250 records; the record itself comes with
  // the writing of the point.
  EXPECT_EQ(records(), 250u);
}

TEST_F(PointNumbersTest, FreeSlotInsideFileIsTakenWithoutQuestion) {
  openDirect(250, occupiedExcept(250, {120}));
  EXPECT_EQ(allocate(120), "");
  EXPECT_EQ(next(), 120);
  EXPECT_EQ(headerLast(), 250);
  // A record of -1 means that no existing point will be overwritten.
  EXPECT_EQ(slot.occupiedRecord, -1);
}

TEST_F(PointNumbersTest, SearchWithDefaultTakesFirstFreeNumber) {
  openDirect(250, occupiedExcept(250, {125}));
  // The menu key needs no Enter; the newline answers the search question with its default, one
  // above the occupied number. Points 121 to 124 are occupied, so 125 ends the search.
  EXPECT_EQ(allocate(120, "S\n"), occupiedMenu120 + searchQuestion("121", "") + searching(121, 125));
  EXPECT_EQ(next(), 125);
  EXPECT_EQ(file.lastPointNumber(), 250);
}

TEST_F(PointNumbersTest, SearchPastFullFileTakesNumberAfterLast) {
  openDirect(250, occupiedExcept(250, {}));
  // Nothing is free from 121 to 250, so the search runs off the end and the file grows by one
  // number. The lower-case key works as well.
  EXPECT_EQ(allocate(120, "s\n"), occupiedMenu120 + searchQuestion("121", "") + searching(121, 250));
  EXPECT_EQ(next(), 251);
  EXPECT_EQ(headerLast(), 251);
}

TEST_F(PointNumbersTest, SearchFromLastPointTriesItFirst) {
  openDirect(250, occupiedExcept(250, {}));
  EXPECT_EQ(allocate(120, "S250\n"), occupiedMenu120 + searchQuestion("121", "250") + searching(250, 250));
  EXPECT_EQ(next(), 251);
  EXPECT_EQ(headerLast(), 251);
}

TEST_F(PointNumbersTest, OccupiedMenuIgnoresOtherKeysAndOverwrites) {
  openDirect(250, occupiedExcept(250, {}));
  const std::string menu = "\fPoint #120 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n";
  // The length is given because the literal would otherwise end at its zero byte. Both the x and
  // the zero byte bring the menu back, but the bell sounds just for the first showing.
  EXPECT_EQ(allocate(120, std::string("x\0o", 3)), "\a" + menu + menu + menu);
  EXPECT_EQ(next(), 120);
  // Records are counted from 0, so point 120 is record 119.
  EXPECT_EQ(slot.occupiedRecord, 119);
}

TEST_F(PointNumbersTest, ABaselinePointIsOfferedTheSearchAlone) {
  // PC 118, radius point 120, a long-way PT 122; 200 after the end of the list.
  baseline = {116, 118, -120, -122, 0, 200};
  openDirect(250, occupiedExcept(250, {124}));
  const std::string menu = "\fPoint #120 is occupied.\nIt is a baseline point and cannot be overwritten.\n\n"
                           "S - Search\n\nPick menu item.\n";
  // Neither case of the overwrite key is accepted here: each redraws the menu, which makes three
  // showings before the s.
  EXPECT_EQ(allocate(120, "oOs\n"), "\a" + menu + menu + menu + searchQuestion("121", "") + searching(121, 124));
  EXPECT_EQ(next(), 124);
  EXPECT_EQ(slot.occupiedRecord, -1);
  // The first entry of the list and one stored with a minus sign are protected alike. Nothing is
  // written between the calls, so 124 is still free each time.
  for (std::int32_t entry : {116, 122}) {
    allocate(entry, "S124\n");
    EXPECT_EQ(next(), 124) << entry;
  }
  // Point 200 stands after the 0 that ends the list, so it is an ordinary occupied point and may
  // be overwritten.
  EXPECT_EQ(allocate(200, "O"), "\a\fPoint #200 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n");
  EXPECT_EQ(slot.occupiedRecord, 199);
}

TEST_F(PointNumbersTest, SearchAnswersThatAreRefused) {
  openDirect(250, occupiedExcept(250, {130}));
  // The answers are refused for three reasons: not a number, below the first point, and one above
  // the highest 32-bit number. The fourth, 128.5, is accepted and becomes 128, from where the
  // search finds 130.
  std::string expected = occupiedMenu120 + searchQuestion("121", "abc") +
                         "\f\aabc is not a valid point number.\n\n" + searchQuestion("121", "0").substr(1) +
                         "\f\aFile begins with point #1.\n\n" + searchQuestion("121", "2147483648").substr(1) +
                         "\f\aThat point number is too high.\n\n" + searchQuestion("121", "128.5").substr(1) +
                         searching(128, 130);
  EXPECT_EQ(allocate(120, "Sabc\n0\n2147483648\n128.5\n"), expected);
  EXPECT_EQ(next(), 130);
}

TEST_F(PointNumbersTest, SearchStartBelowFirstPointOfFile) {
  // The file starts at 100 here, so the lower limit in the message comes from its header and is
  // not fixed at 1.
  openDirect(250, {occupied(120)}, 100);
  std::string expected = occupiedMenu120 + searchQuestion("121", "50") +
                         "\f\aFile begins with point #100.\n\n" + searchQuestion("121", "").substr(1) + searching(121, 121);
  EXPECT_EQ(allocate(120, "S50\n\n"), expected);
  EXPECT_EQ(next(), 121);
}

TEST_F(PointNumbersTest, SearchStartBeyondEndGoesOnToBeyondEndRules) {
  openDirect(250, occupiedExcept(250, {}));
  // No search is shown, since there is nothing to search beyond the end. The number 260 is 10 past
  // it, too near for the question about the distance.
  EXPECT_EQ(allocate(120, "S260\n"), occupiedMenu120 + searchQuestion("121", "260"));
  EXPECT_EQ(next(), 260);
  EXPECT_EQ(headerLast(), 260);
  EXPECT_EQ(records(), 259u);  // empty records 251..259
}

TEST_F(PointNumbersTest, GapBelowFiftyIsFilledWithEmptyRecords) {
  openDirect(250, {});
  std::string before = readBytes(path);
  // 299 is 49 beyond the last point, the greatest distance that passes without a question.
  EXPECT_EQ(allocate(299), "");
  EXPECT_EQ(headerLast(), 299);
  std::string after = readBytes(path);
  ASSERT_EQ(after.size(), 38u + 45 * 298);
  // An empty record carries the number -1 and zero coordinates. Its description is 16 blanks and a
  // zero byte, so the first 28 bytes are taken from the fixture and the other 17 are put together
  // here.
  const std::string emptyRecord = testing_support::recordBytes({-1, 0.0, 0.0, -9999.0, ""}).substr(0, 28) +
                                  std::string(16, ' ') + '\0';
  // Record k belongs to point k + 1, so this covers points 251 to 298; 299 has no record yet.
  for (std::size_t k = 250; k < 298; ++k) EXPECT_EQ(after.substr(38 + 45 * k, 45), emptyRecord) << k + 1;
  // The comparison starts at byte 34, just after the last point number. The rest of the header and
  // the 250 old records must be untouched.
  EXPECT_EQ(after.substr(34, 4 + 45 * 250), before.substr(34, 4 + 45 * 250));
}

const std::string beyondEnd300 =
    "\f\aPoint #300 is 50 greater\nthan end of file.\n\nDo you wish to proceed? (Y/N)\n";

TEST_F(PointNumbersTest, FiftyBeyondEndAsksAndYesFillsTheGap) {
  openDirect(250, {});
  // The q is no answer and brings the question back; y counts without Enter. The gap from 251 to
  // 299 is then filled.
  EXPECT_EQ(allocate(300, "qy"), beyondEnd300 + beyondEnd300);
  EXPECT_EQ(next(), 300);
  EXPECT_EQ(headerLast(), 300);
  EXPECT_EQ(records(), 299u);
}

TEST_F(PointNumbersTest, FiftyBeyondEndAnsweredNoAsksForNewNumberAndWritesNothing) {
  openDirect(250, {});
  std::string before = readBytes(path);
  EXPECT_EQ(allocate(300, "n251\n"), beyondEnd300 + nextNumberQuestion("300", "251"));
  EXPECT_EQ(next(), 251);
  EXPECT_EQ(headerLast(), 251);
  // Declining must leave no gap records behind. The header alone changes, and that for 251, the
  // number finally taken.
  EXPECT_EQ(readBytes(path).substr(38), before.substr(38));
}

// A header whose last point number lies beyond the records actually present
// (a kill between the header write and the record write, or a damaged
// header): the distance that asks for consent is counted from the records.
TEST_F(PointNumbersTest, HeaderBeyondTheRecordsAsksByTheRecordsPresent) {
  struct Case { std::int32_t last; std::int32_t next; std::string typed; std::string asked; std::int32_t taken; };
  // Five records are present whatever the header says. 54 is 49 beyond them and passes, 55 is 50
  // beyond and asks, and 1001 is 996 beyond although it directly follows the header's last number.
  // In the last case the answer is no, and 6 is taken instead.
  const std::vector<Case> cases = {
      {6, 7, "", "", 7},
      {54, 54, "", "", 54},
      {55, 55, "Y", "Point #55 is 50 greater", 55},
      {1000, 1001, "y", "Point #1001 is 996 greater", 1001},
      {INT32_MAX, INT32_MAX, "n6\n", "Point #2147483647 is 2147483642 greater", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    testing_support::writeCoordinateFile(path, 1, c.last, occupiedExcept(5, {}));
    openFile();
    const std::string shown = allocate(c.next, c.typed);
    EXPECT_EQ(shown.find(c.asked + "\nthan end of file.") != std::string::npos, !c.asked.empty()) << shown;
    EXPECT_EQ(next(), c.taken);
    // Taking a number below the header's last one must not lower the header.
    EXPECT_EQ(headerLast(), std::max(c.last, c.taken));
    EXPECT_EQ(records(), 5u);  // the gap is reached when the point is written
    if (c.taken < 2000) {
      // Writing the point adds the records between the fifth and its own, so the file then has as
      // many records as the number taken.
      writeIntoSlot(file, slot, PointFields{c.taken, 1, 1, noElevation, "NEW"});
      EXPECT_EQ(records(), static_cast<std::size_t>(c.taken));
      EXPECT_EQ(file.readPoint(c.taken).description, "NEW");
    }
    // The next case writes the same path again, so the file must be closed first.
    file.close();
  }
}

TEST_F(PointNumbersTest, ScanModeFarBeyondEndIsTakenWithoutRecords) {
  openScan(250, {occupied(3), occupied(250)});
  // 1000 is 750 beyond the end, yet there is no question and no filling: in scan mode the place of
  // a record does not depend on its number.
  EXPECT_EQ(allocate(1000), "");
  EXPECT_EQ(next(), 1000);
  EXPECT_EQ(headerLast(), 1000);
  EXPECT_EQ(records(), 2u);
}

TEST_F(PointNumbersTest, ScanModeOverwriteRewritesFoundRecord) {
  // Point 12 is stored twice. The first match, record 1, is the one to be overwritten, and the
  // second stays, so the file keeps its three records.
  openScan(20, {occupied(5), FixturePoint{12, 1, 1, -9999.0, "FIRST"}, FixturePoint{12, 2, 2, -9999.0, "SECOND"}});
  std::string menu = "\a\fPoint #12 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n";
  EXPECT_EQ(allocate(12, "O"), menu);
  ASSERT_EQ(slot.occupiedRecord, 1);
  writeIntoSlot(file, slot, PointFields{12, 9, 9, noElevation, "NEW"});
  std::string bytes = readBytes(path);
  EXPECT_EQ(bytes.substr(38 + 45, 45), testing_support::recordBytes({12, 9, 9, -9999.0, "NEW"}));
  EXPECT_EQ(bytes.size(), 38u + 45 * 3);
}

TEST_F(PointNumbersTest, SearchStopsAtHighestPointNumber) {
  // Scan mode lets a file reach the highest number without a record for each.
  constexpr std::int32_t top = 2147483647;
  openScan(top, {occupied(top - 1), occupied(top)});
  const std::string menuTop =
      "\a\fPoint #2147483647 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n";
  // After the highest number there is none left to take, so the search ends at its occupied point
  // and shows the menu for that one. The default stays at the same number instead of going one up,
  // and a second search leads back to the same menu until O overwrites.
  std::string expected = "\a\fPoint #2147483646 is occupied.\n\nO - Overwrite\nS - Search\n\nPick menu item.\n" +
                         searchQuestion("2147483647", "") + "\fSearching 2147483647\f" + menuTop +
                         searchQuestion("2147483647", "") + "\fSearching 2147483647\f" + menuTop;
  EXPECT_EQ(allocate(top - 1, "S\nS\nO"), expected);
  EXPECT_EQ(next(), top);
  EXPECT_EQ(slot.occupiedRecord, 1);
  EXPECT_EQ(headerLast(), top);
}

// --- the next point number question ----------------------------------------

TEST_F(PointNumbersTest, NextPointNumberAnswers) {
  struct Case { std::int32_t first; std::string answer; std::int32_t result; std::string message; };
  // Halves go to the even number: 12.5 gives 12 and 13.5 gives 14. Blanks are dropped before
  // reading, so "1 2" is 12 and " a b" is reported as "ab". An empty answer keeps the 300 offered.
  const std::vector<Case> cases = {
      {1, "12.5", 12, ""},  {1, "13.5", 14, ""},   {1, "1 2", 12, ""}, {1, "", 300, ""},
      {1, "2147483647", 2147483647, ""},
      {1, "0", 300, "File begins with point #1."},
      {1, "abc", 300, "abc is not a valid point number."},
      {1, " a b", 300, "ab is not a valid point number."},
      {1, "2147483648", 300, "That number is too high."},
      {1, "-5", 300, "File begins with point #1."},
      {100, "50", 300, "File begins with point #100."},
  };
  for (const Case& c : cases) {
    testing_support::writeCoordinateFile(path, c.first, 299, {});
    openFile();
    // A refused answer brings the question back, so those cases need a second, empty line, which
    // takes the default.
    FakeConsole console(c.answer + "\n" + (c.message.empty() ? "" : "\n"));
    std::int32_t asked = 300;
    askNextPointNumber(console, file, asked);
    EXPECT_EQ(asked, c.result) << c.answer;
    std::string expected = nextNumberQuestion("300", c.answer);
    if (!c.message.empty()) expected += "\f\a" + c.message + "\n\n" + nextNumberQuestion("300", "").substr(1);
    EXPECT_EQ(console.transcript(), expected) << c.answer;
    EXPECT_FALSE(console.inputLeft()) << c.answer;
    file.close();
  }
}

TEST_F(PointNumbersTest, EndOfInputAtQuestionStops) {
  openDirect(250, occupiedExcept(250, {}));
  // Point 120 is occupied and nothing has been typed, so the menu meets the end of input. It must
  // stop with status 2 and not redraw itself without end.
  nextNumber = 120;
  try {
    allocatePointNumber(questions, file, nextNumber, baseline);
    FAIL() << "no stop";
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, 2);
  }
}

}  // namespace
}  // namespace routegen
