// Makes a binary coordinate file (".cr5") from its readable source form, so
// that the example job is kept as text and the binary file is made fresh.
//
// Source lines: "first N" gives the first point number (-1 for a file whose
// records stand in no particular order); every other line that is not empty
// and does not start with "#" is a record: number, northing, easting,
// elevation, then the description (the rest of the line, at most 16
// characters). Records are written in the order given; the header's last
// point number is the highest number listed.
//
// Usage: make_coordinate_file SOURCE.txt OUTPUT.cr5
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void putInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

void putDouble(std::string& out, double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, sizeof u);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

// Description field: the text, a zero byte, blanks to the 16th byte, a zero byte.
void putDescription(std::string& out, std::string text) {
  text = text.substr(0, 16);
  text += '\0';
  while (text.size() < 16) text += ' ';
  if (text.size() < 17) text += '\0';
  out += text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_coordinate_file SOURCE.txt OUTPUT.cr5\n";
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::int32_t first = 1;
  std::int32_t last = 0;
  std::string records;
  std::string line;
  while (std::getline(source, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    if (line.rfind("first", 0) == 0) {
      std::string word;
      fields >> word >> first;
      continue;
    }
    std::int32_t number;
    double northing, easting, elevation;
    if (!(fields >> number >> northing >> easting >> elevation)) {
      std::cerr << "bad record line: " << line << "\n";
      return 1;
    }
    std::string description;
    std::getline(fields >> std::ws, description);
    putInt32(records, number);
    putDouble(records, northing);
    putDouble(records, easting);
    putDouble(records, elevation);
    putDescription(records, description);
    last = std::max(last, number);
  }
  std::string header = "ROUTEGEN EXAMPLE JOB";
  header.resize(30, ' ');
  putInt32(header, last);
  putInt32(header, first);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << header << records;
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
