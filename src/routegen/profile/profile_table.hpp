// The vertical profile: PVI entries of station, elevation and the length of
// the symmetric parabolic vertical curve centred on each PVI.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/files/text_file.hpp"

namespace routegen {

// Marks the row after the last entry of a profile or superelevation table.
inline constexpr double endMarker = -9999.0;
inline constexpr int tableRows = 201;  // rows 0..200, row 0 unused
// The entries a table can hold with its end marker after them.
inline constexpr int maxEntries = tableRows - 2;

// A PVI entry, with the beginning (BVC) and end (EVC) of its vertical curve.
struct ProfileRow {
  double station = 0.0;
  double elevation = 0.0;
  double curveLength = 0.0;
  double bvc() const { return station - curveLength / 2.0; }
  double evc() const { return station + curveLength / 2.0; }
};

// A superelevation entry: a negative side value puts it on the left side.
struct SuperelevationRow {
  double station = 0.0;
  double rate = 0.0;  // a fraction (2% is 0.02)
  double side = 0.0;
};

template <typename Row>
using EntryTable = std::array<Row, tableRows>;

struct ProfileTable {
  EntryTable<ProfileRow> row{};
  int count = 0;       // profile entry count n, set by the validation
  bool inUse = true;   // false when no PVI file was given
  // Row j, held inside the table; a row past the end marker reads as it stands.
  const ProfileRow& rowAt(int j) const { return row[static_cast<std::size_t>(std::clamp(j, 0, tableRows - 1))]; }
  // The entry count, held inside the rows a table can hold.
  int usableCount() const { return std::clamp(count, 0, maxEntries); }
};

// The acceptance test of the first line of a PVI or superelevation file.
struct EntryFileAcceptance {
  bool accepted = false;
  bool hasHeader = false;
  std::size_t dataStart = 0;  // byte offset of the first data item
};
// The bytes the test reads at most: a 98-character header line and its CR LF.
inline constexpr std::size_t acceptanceBytes = 100;
// The test of a file's first bytes: its first acceptanceBytes (or all of it,
// when it is shorter) decide.
EntryFileAcceptance acceptEntryFile(std::string_view firstBytes);
// The test of the file the stream reads from its start; an accepted file is
// left at its first data item.
EntryFileAcceptance acceptEntryFile(files::TextStream& file);

// The three items of an entry in the order the file gives them.
inline double& entryItem(ProfileRow& row, int j) {
  return j == 1 ? row.station : j == 2 ? row.elevation : row.curveLength;
}
inline double& entryItem(SuperelevationRow& row, int j) { return j == 1 ? row.station : j == 2 ? row.rate : row.side; }

// Reads entries of three items each into rows 1.. (at most 199), end marker
// after; nothing after the last entry the table holds is read.
template <typename Row>
void loadEntryTable(files::ItemReader& items, EntryTable<Row>& table) {
  std::size_t i = 1;
  while (i < tableRows - 1 && !items.atEnd()) {
    for (int j = 1; j <= 3; ++j) {
      if (items.atEnd()) break;
      entryItem(table[i], j) = items.nextValue();
      if (j == 3) ++i;
    }
  }
  // An entry cut short by the end of the file loses its station to the marker.
  table[i].station = endMarker;
}

// Number of entries before the end marker, never more than maxEntries.
template <typename Row>
int entryCount(const EntryTable<Row>& table) {
  int n = 0;
  while (n < maxEntries && table[static_cast<std::size_t>(n + 1)].station != endMarker) ++n;
  return n;
}

// Checks the loaded profile and records its entry count; a failing profile
// ends the program with the "ERROR" screen.
void validateProfile(ProfileTable& profile);

// Reads, loads and validates the PVI file at the path. A file that cannot be
// read ends the program with "Cannot read PATH: reason", one refused at its
// first line with "PATH is not an acceptable PVI file.", a failing profile
// with the "ERROR" screen of validateProfile.
ProfileTable readProfileFile(const std::string& path);

// Checks that the profile covers the start station and has no vertical drop
// after it; appends failure lines (each ending in "\n") to the message and
// clears ok for each failure.
void checkProfileCoverage(const ProfileTable& profile, double startStation,
                          std::string& message, bool& ok);

}  // namespace routegen
