// The PVI file: acceptance of its first line, the entry loader, the
// validation with its "ERROR" screen and the coverage check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/files/text_file.hpp"
#include "routegen/profile/entry_tables.hpp"
#include "routegen/profile/profile_table.hpp"
#include "support/file_failure.hpp"
#include "support/run_program.hpp"

namespace routegen {
namespace {

using profile_testing::Entry;
using profile_testing::fillTable;

// A first line of the given length, "pvi" at characters 9-11 and, when asked,
// "PVI FILE" at characters 24-31.
std::string headerLine(std::size_t length, bool withPviFile) {
  // Eight characters, then "pvi" at 9 to 11, then twelve blanks up to 23, so the next text begins
  // at character 24. Without the mark it is written in lower case, which does not count.
  std::string line = "ROADPROFpvi            " + std::string(withPviFile ? "PVI FILE" : "pvi file");
  // Pads with blanks to the wanted length. A length under 31 would cut into the mark.
  line.resize(length, ' ');
  return line;
}

// One first line and its verdict. The data start is a byte offset from 0 and is compared for
// accepted contents only; refused cases carry a 0 that is not checked.
struct AcceptanceCase {
  const char* name;
  std::string contents;
  bool accepted;
  bool hasHeader;
  std::size_t dataStart;
};

// A first line is a header when it has exactly 98 characters, line end not counted, and lower-case
// "pvi" at 9 to 11. A header must also hold "PVI FILE" or the contents are refused. Other first
// lines are data and reading starts at 0. After a header the data start counts the line end: 98 +
// 2 = 100 with CR LF, 99 with LF, 98 with none. Contents with no line at all are refused, while
// one empty line is accepted.
TEST(AcceptEntryFile, FirstLineDecidesHeaderAndRefusal) {
  const std::string data = "0,100,0\r\n";
  const std::vector<AcceptanceCase> cases = {
      {"header, CR LF", headerLine(98, true) + "\r\n" + data, true, true, 100},
      {"header, LF only", headerLine(98, true) + "\n" + data, true, true, 99},
      {"header as the whole file", headerLine(98, true), true, true, 98},
      {"header without PVI FILE", headerLine(98, false) + "\r\n" + data, false, true, 0},
      {"97 characters are data", headerLine(97, false) + "\r\n" + data, true, false, 0},
      {"99 characters are data", headerLine(99, false) + "\r\n" + data, true, false, 0},
      {"98 characters without pvi", std::string(98, 'x') + "\r\n" + data, true, false, 0},
      {"PVI in upper case is no header", "ROADPROFPVI" + headerLine(98, false).substr(11) + "\r\n", true, false, 0},
      {"plain data", data, true, false, 0},
      {"a first line of a megabyte is data", std::string(1 << 20, 'x') + "\r\n" + data, true, false, 0},
      {"one empty line", "\r\n", true, false, 0},
      {"no lines at all", "", false, false, 0},
  };
  for (const auto& c : cases) {
    const EntryFileAcceptance result = acceptEntryFile(c.contents);
    EXPECT_EQ(result.accepted, c.accepted) << c.name;
    EXPECT_EQ(result.hasHeader, c.hasHeader) << c.name;
    if (c.accepted) {
      EXPECT_EQ(result.dataStart, c.dataStart) << c.name;
    }
    // Read from a stream, the same test leaves an accepted file at its data.
    files::TextStream file(c.contents);
    // The stream form must agree with the string form and also leave the stream at the first data
    // byte, so that a loader can go on reading from there.
    EXPECT_EQ(acceptEntryFile(file).accepted, c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(file.position(), c.dataStart) << c.name;
    }
  }
}

// Loads file contents as start-up does: accepted first, read from its data.
void loadContents(const std::string& contents, EntryTable<ProfileRow>& table) {
  // The assertion below leaves just this helper when it fails. The calling test goes on with the
  // table as it passed it in.
  const EntryFileAcceptance acceptance = acceptEntryFile(contents);
  ASSERT_TRUE(acceptance.accepted);
  // Starting past the header matters: read from 0, the header line would be taken as an item and
  // shift the entries after it.
  files::ItemReader items(contents, acceptance.dataStart);
  loadEntryTable(items, table);
}

// Entries fill the table from row 1, so entry k of the list, counted from 0, is compared with row
// k + 1. The row after the last must hold the end marker, and the entry count must agree with it.
void expectEntries(const EntryTable<ProfileRow>& table, const std::vector<Entry>& entries) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::size_t i = k + 1;
    EXPECT_EQ(table[i].station, entries[k].station) << "row " << i;
    EXPECT_EQ(table[i].elevation, entries[k].second) << "row " << i;
    EXPECT_EQ(table[i].curveLength, entries[k].third) << "row " << i;
  }
  EXPECT_EQ(table[entries.size() + 1].station, endMarker);
  EXPECT_EQ(entryCount(table), static_cast<int>(entries.size()));
}

TEST(LoadEntryTable, ItemsAreTakenThreeAtATimeWhateverTheLineLayout) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<Entry> entries;
  };
  // Commas and line ends both close an item, and each three items make an entry. An empty line is
  // therefore an item worth 0: after 0,100,0 the next entries become 0,500,105 and 200,1000,100,
  // and the single 0 left over is dropped. Text counts by its leading number, so "12abc" is 12 and
  // "abc" or "-" is 0.
  const std::vector<Case> cases = {
      {"one entry a line", "0,100,0\r\n500,105,200\r\n1000,100,0\r\n",
       {{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}}},
      {"after a header line", headerLine(98, true) + "\r\n0,100,0\r\n500,105,200\r\n",
       {{0, 100, 0}, {500, 105, 200}}},
      {"spread over lines, blanks before items", "0\r\n  100.5, 0,500\r\n105\r\n200\r\n",
       {{0, 100.5, 0}, {500, 105, 200}}},
      {"an empty line shifts the items", "0,100,0\r\n\r\n500,105,200\r\n1000,100,0\r\n",
       {{0, 100, 0}, {0, 500, 105}, {200, 1000, 100}}},
      {"an incomplete last entry is dropped", "0,100,0\r\n500,105\r\n", {{0, 100, 0}}},
      {"non-numeric items count as 0", "abc,12abc,-\r\n7,x,\x01\x02", {{0, 12, 0}, {7, 0, 0}}},
      {"nothing after the header", headerLine(98, true) + "\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces zero the rows, and a new table for each case keeps rows of a longer case from
    // being taken for those of a shorter one.
    EntryTable<ProfileRow> table{};
    loadContents(c.contents, table);
    expectEntries(table, c.entries);
  }
}

// Row 200 is kept for the marker, so 199 entries are the most a table can hold, however many the
// file has.
TEST(LoadEntryTable, StopsAfter199EntriesWithTheMarkerInRow200) {
  std::string contents;
  // The station of each entry is its own number, so a row or a leftover item shows at once which
  // entry it came from.
  for (int k = 1; k <= 250; ++k) contents += std::to_string(k) + ",1,2\r\n";
  EntryTable<ProfileRow> table{};
  files::ItemReader items(contents);
  loadEntryTable(items, table);
  EXPECT_EQ(table[199].station, 199.0);
  EXPECT_EQ(table[200].station, endMarker);
  EXPECT_EQ(table[200].elevation, 0.0);  // the 200th entry is not read at all
  EXPECT_EQ(entryCount(table), 199);
  // The reader stands right at the 200th station: the loader stops before taking an item it has no
  // row for.
  EXPECT_EQ(items.nextItem(), "200");  // nor anything after the 199th
}

// An item is read without being held: its value is that of the whole text,
// whatever its length.
TEST(LoadEntryTable, ItemsOfAMegabyteGiveTheValueOfTheirWholeText) {
  const std::string megabyte(1 << 20, ' ');
  const std::string zeros(1 << 20, '0');
  // Six items in two entries. Blanks after 0 change nothing, the 1 behind a million zeros is too
  // small to move 100, and the zeros before 7 leave -7. On the second line an item of blanks is 0,
  // a million nines overflow to infinity, and "1e5" counts as 1, so no exponent is taken.
  const std::string contents = "0" + megabyte + ",100." + zeros + "1,-" + zeros + "7\r\n" + megabyte + "\r\n" +
                               std::string(1 << 20, '9') + "," + "1e5" + megabyte + "x,";
  EntryTable<ProfileRow> table{};
  loadContents(contents, table);
  expectEntries(table, {{0, 100.0, -7}, {0, HUGE_VAL, 1}});
}

// Random bytes contain commas and line ends by chance and so form many odd items. The fixed seed
// gives the same bytes on each run, so a failure can be repeated.
TEST(LoadEntryTable, GarbageStaysInsideTheTable) {
  std::mt19937 random(7);
  std::string contents(200000, '\0');
  for (char& c : contents) c = static_cast<char>(random() % 256);
  EntryTable<ProfileRow> table{};
  files::ItemReader items(contents);
  loadEntryTable(items, table);
  const int n = entryCount(table);
  EXPECT_LE(n, 199);
  // With at most 199 entries the marker's row is 200 at the latest. The count and the marker must
  // agree whatever the stations were read as.
  EXPECT_EQ(table[static_cast<std::size_t>(n + 1)].station, endMarker);
}

// The stop that the validation throws, if it throws one.
std::optional<console::Stop> validationStop(ProfileTable& profile) {
  try {
    validateProfile(profile);
  } catch (const console::Stop& stop) {
    return stop;
  }
  return std::nullopt;
}

TEST(ValidateProfile, FirstFailingCheckEndsTheProgramOnTheErrorScreen) {
  struct Case {
    std::vector<Entry> entries;
    const char* message;
  };
  // The number of entries is checked before anything else, so a lone entry of length -5 is
  // reported as too few. Then the entries are taken in turn, length before order. A curve of 202
  // at 500 ends at 601, while one of 200 at 700 begins at 600, so they cross by 1. Curves on the
  // first or last entry come out only when nothing earlier failed.
  const std::vector<Case> cases = {
      {{{0, 100, -5}, {500, 105, 0}}, "Vertical curve at 0+00.00 cannot have a negative length."},
      {{{0, 100, 0}}, "PVI file must have at least two entries."},
      {{{0, 100, -5}}, "PVI file must have at least two entries."},
      {{}, "PVI file must have at least two entries."},
      {{{0, 100, 0}, {500, 105, -1}, {1000, 100, 0}}, "Vertical curve at 5+00.00 cannot have a negative length."},
      {{{0, 100, 0}, {600, 105, 0}, {500, 100, 0}}, "PVI stations 5+00.00 and 6+00.00 are out of order."},
      // a negative length is found before the order of the same entry
      {{{0, 100, 0}, {600, 105, 0}, {500, 100, -2}}, "Vertical curve at 5+00.00 cannot have a negative length."},
      // the earlier entry's failure wins over a later one
      {{{0, 100, 0}, {500, 105, 202}, {700, 104, 200}, {600, 100, -1}},
       "Vertical curves are crossing between 5+00.00 and 7+00.00."},
      {{{0, 100, 0.001}, {500, 105, 0}}, "Vertical curve at 0+00.00 has no back grade."},
      {{{0, 100, 0}, {500, 105, 200}, {1000, 100, 50}}, "Vertical curve at 10+00.00 has no ahead grade."},
      // the back grade is reported before the ahead grade
      {{{0, 100, 10}, {1000, 100, 50}}, "Vertical curve at 0+00.00 has no back grade."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ProfileTable profile;
    fillTable(profile.row, c.entries);
    const auto stop = validationStop(profile);
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->status, 1);
    EXPECT_TRUE(stop->clearScreen);
    EXPECT_TRUE(stop->bell);
    EXPECT_EQ(stop->lines, (std::vector<std::string>{"ERROR", "", c.message}));
    // A refused profile keeps a count of 0, with which the elevation lookup gives no elevation.
    EXPECT_EQ(profile.count, 0);
  }
}

TEST(ValidateProfile, AcceptedProfilesRecordTheirEntryCount) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    int count;
  };
  // Two entries at one station pass here; a drop is refused by the coverage check, and only after
  // the start station. The curves of 200 at 500 and 700 end and begin at 600, and touching is not
  // crossing.
  const std::vector<Case> cases = {
      {"crest curve", profile_testing::crestProfile, 3},
      {"two entries at one station", {{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}}, 4},
      {"curves that touch at 600", {{0, 100, 0}, {500, 105, 200}, {700, 104, 200}, {1000, 100, 0}}, 4},
  };
  for (const auto& c : cases) {
    ProfileTable profile;
    fillTable(profile.row, c.entries);
    EXPECT_FALSE(validationStop(profile).has_value()) << c.name;
    EXPECT_EQ(profile.count, c.count) << c.name;
  }
}

// The empty line makes the second entry 0,500,105: a curve of 105 at station 0. It begins at
// -52.5, before the first entry at 0, hence a crossing whose two stations are the same.
TEST(ValidateProfile, EmptyLineShiftMakesCrossingCurves) {
  ProfileTable profile;
  loadContents("0,100,0\r\n\r\n500,105,200\r\n1000,100,0\r\n", profile.row);
  const auto stop = validationStop(profile);
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->lines.back(), "Vertical curves are crossing between 0+00.00 and 0+00.00.");
}

TEST(ValidateProfile, TableWithoutEndMarkerIsClosedInsideItsRows) {
  ProfileTable profile;
  // Rising stations at one elevation with no curves pass each check, so the missing marker is the
  // one thing left to test.
  for (std::size_t i = 1; i < tableRows; ++i) {
    profile.row[i].station = 10.0 * static_cast<double>(i);
    profile.row[i].elevation = 100.0;
  }
  EXPECT_FALSE(validationStop(profile).has_value());
  EXPECT_EQ(profile.count, 199);
  // The marker takes the place of what the loop wrote in row 200, which gives the same limit of
  // 199 entries as the loader.
  EXPECT_EQ(profile.row[200].station, endMarker);
}

TEST(CheckProfileCoverage, MessagesForStartOutsideAndDropsAfterIt) {
  // Drops at 500, from 105 to 103, and at 800, from 104 to 101. From 400 both lie ahead and the
  // message still comes once; from 500 the first no longer counts but the second does.
  const std::vector<Entry> drops = {
      {0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {800, 104, 0}, {800, 101, 0}, {1000, 100, 0}};
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    double start;
    const char* message;
    bool ok;
  };
  const std::string head = "Error in .PVI file\n";
  // Both end stations are inside the profile. The heading is put in the message even when nothing
  // is wrong, so a caller must go by the flag and not by an empty message.
  const std::vector<Case> cases = {
      {"start at the first PVI", profile_testing::crestProfile, 0, "", true},
      {"start at the last PVI", profile_testing::crestProfile, 1000, "", true},
      {"profile ends before", profile_testing::crestProfile, 1200, "Profile ends before 12+00.00\n", false},
      {"profile begins after", {{100, 100, 0}, {1000, 100, 0}}, 50, "Profile must begin on or before 0+50.00\n", false},
      {"drop exactly at the start", {{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}}, 500, "", true},
      {"two drops after the start, reported once", drops, 400, "Road file cannot have a vertical\ndrop in the profile.\n", false},
      {"second drop after the start", drops, 500, "Road file cannot have a vertical\ndrop in the profile.\n", false},
      {"same elevation at one station is no drop", {{0, 100, 0}, {500, 105, 0}, {500, 105, 0}, {1000, 100, 0}}, 0, "", true},
      {"ends before, with a drop before the end", {{0, 100, 0}, {500, 105, 0}, {500, 103, 0}, {1000, 100, 0}}, 1200,
       "Profile ends before 12+00.00\n", false},
  };
  for (const auto& c : cases) {
    ProfileTable profile;
    fillTable(profile.row, c.entries);
    // The validation is not run here, so the count that it would record is set by hand.
    profile.count = static_cast<int>(c.entries.size());
    // Text already in the string must be replaced, not added to.
    std::string message = "left over";
    // The flag goes in as true, so the cases that expect true show that the check does not clear
    // it.
    bool ok = true;
    checkProfileCoverage(profile, c.start, message, ok);
    EXPECT_EQ(message, head + c.message) << c.name;
    EXPECT_EQ(ok, c.ok) << c.name;
  }
}

// A PVI file read by its path into typed rows, for programs that draw or
// export the profile; every refusal is the program's own stop.
TEST(ReadProfileFile, LoadsAndValidatesOrStops) {
  testing_support::TempFolder folder;
  const std::string good = folder.file("ROAD.PVI");
  testing_support::writeTextFile(good, headerLine(98, true) + "\n0,100,0\n500,105,200\n1000,100,0\n");
  const ProfileTable profile = readProfileFile(good);
  EXPECT_TRUE(profile.inUse);
  // Asserted, so that the rows are read only when the three entries are there.
  ASSERT_EQ(profile.count, 3);
  EXPECT_EQ(profile.rowAt(2).station, 500);
  EXPECT_EQ(profile.rowAt(2).elevation, 105);
  EXPECT_EQ(profile.rowAt(2).curveLength, 200);
  // Half the curve length lies on each side of the station: 500 - 200 / 2 = 400, and 500 + 100 =
  // 600 for the end.
  EXPECT_EQ(profile.rowAt(2).bvc(), 400);
  EXPECT_EQ(profile.rowAt(2).evc(), 600);

  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;
  };
  const std::string path = folder.file("BAD.PVI");
  // This must come before the loop, which writes BAD.PVI; until then the file is missing and the
  // system's own reason ends the line.
  EXPECT_EQ(testing_support::fileFailureLine([&] { readProfileFile(path); }),
            "Cannot read " + path + ": No such file or directory");
  // A refused first line gives one line with the path, while a profile that fails validation keeps
  // the lines of its error screen.
  const std::vector<Case> cases = {
      {"refused first line", headerLine(98, false) + "\n0,100,0\n", {path + " is not an acceptable PVI file."}},
      {"one entry", "0,100,0\n", {"ERROR", "", "PVI file must have at least two entries."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::writeTextFile(path, c.contents);
    try {
      readProfileFile(path);
      ADD_FAILURE() << "no stop";
    } catch (const console::Stop& stop) {
      EXPECT_EQ(stop.status, console::exitError);
      EXPECT_EQ(stop.lines, c.lines);
    }
  }
}

}  // namespace
}  // namespace routegen
