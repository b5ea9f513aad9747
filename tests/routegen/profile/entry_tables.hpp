// Builds profile and superelevation tables for the tests as the loader leaves
// them: entries from row 1, the end marker after the last.
#pragma once

#include <vector>

#include "routegen/profile/profile_table.hpp"

namespace profile_testing {

struct Entry {
  double station;
  double second;  // elevation, or superelevation rate
  double third;   // vertical curve length, or side value
};

template <typename Row>
void fillTable(routegen::EntryTable<Row>& table, const std::vector<Entry>& entries) {
  std::size_t i = 1;
  for (const Entry& e : entries) {
    routegen::entryItem(table[i], 1) = e.station;
    routegen::entryItem(table[i], 2) = e.second;
    routegen::entryItem(table[i], 3) = e.third;
    ++i;
  }
  table[i].station = routegen::endMarker;
}

// The profile of the worked examples: a crest curve of 200 at station 500
// between grades of +1 % and -1 % (BVC 400, EVC 600).
inline const std::vector<Entry> crestProfile = {
    {0, 100.00, 0}, {500, 105.00, 200}, {1000, 100.00, 0}};

}  // namespace profile_testing
