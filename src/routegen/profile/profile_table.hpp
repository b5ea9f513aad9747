// The vertical profile: PVI entries of station, elevation and the length of
// the symmetric parabolic vertical curve centred on each PVI.
#pragma once

#include <string>

namespace console { class ItemReader; }

namespace routegen {

struct ProgramState;

// Marks the row after the last entry of a profile or superelevation table.
inline constexpr double endMarker = -9999.0;
inline constexpr int tableRows = 201;  // rows 0..200, row 0 unused

// Columns: 1 station, 2 elevation (or rate), 3 curve length (or side value).
using EntryTable = double[tableRows][4];

struct ProfileTable {
  EntryTable row{};
  int count = 0;                  // profile entry count n, set by the validation
  bool inUse = true;              // profile in use: 0 when no PVI file was given
  double currentGrade = 0.0;      // left by the last elevation lookup
  bool onVerticalCurve = false;   // left by the last elevation lookup
  int cursor = 1;                 // row the TDS exports are working on
};

// The acceptance test of the first line of a PVI or superelevation file.
struct EntryFileAcceptance {
  bool accepted = false;
  bool hasHeader = false;
  std::size_t dataStart = 0;  // byte offset of the first data item
};
EntryFileAcceptance acceptEntryFile(const std::string& contents);

// Reads entries of three items each into rows 1.. (at most 199), end marker after.
void loadEntryTable(console::ItemReader& items, EntryTable& table);

// Number of entries before the end marker, never more than 199 (the rows a
// table can hold with its end marker after them).
int entryCount(const EntryTable& table);
inline constexpr int maxEntries = tableRows - 2;

// Checks the loaded profile and records its entry count; a failing profile
// ends the program with the "ERROR" screen.
void validateProfile(ProfileTable& profile);

// Checks that the profile covers the start station and has no vertical drop
// after it; appends failure lines (each ending in "\n") to the message and
// clears ok for each failure.
void checkProfileCoverage(const ProfileTable& profile, double startStation,
                          std::string& message, bool& ok);

}  // namespace routegen
