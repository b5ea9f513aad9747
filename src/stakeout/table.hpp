// The tables stakeout prints and writes: aligned text for standard output,
// CSV (CR LF line ends, as the project's CSV files have) for a file.
#pragma once

#include <string>
#include <vector>

namespace stakeout {

struct Table {
  std::vector<std::string> header;
  std::vector<bool> rightAligned;  // per column: numbers to the right
  std::vector<std::vector<std::string>> rows;
};

// The columns two blanks apart, each as wide as its widest entry; no
// trailing blanks.
std::string alignedText(const Table& table);

// The header row and the rows as CSV.
std::string csvText(const Table& table);

// A number with a fixed number of decimals, never "-0.0000".
std::string fixed(double value, int decimals = 4);

}  // namespace stakeout
