/*
 * Turns a text listing into the bytes of a coordinate file and back. Going one way, lines are fed
 * to a reader that gathers header numbers, lead, records and tail and joins them in file order at
 * the end. Going the other way, the bytes are walked record by record and equal neighbours are
 * folded into one line. Each record line is read back before it is used, and a record that would
 * not survive is given as raw hex. Faults in a listing are thrown as runtime_error and get their
 * line number on the way out.
 */
#include "support/cr5_listing.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/coordinate_fixture.hpp"

namespace testing_support {
namespace {

// In a record the number takes 4 bytes and the three doubles 24, so the description starts at 28.
constexpr std::size_t leadSize = 30, headerSize = 38, recordSize = 45, descriptionAt = 28;
constexpr double noElevation = -9999.0;
// Bounds what one short line can expand to: ten million records of 45 bytes are 450 MB.
constexpr std::size_t mostRecordsAlike = 10'000'000;

[[noreturn]] void refuse(const std::string& reason) { throw std::runtime_error(reason); }

std::string hexOf(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  // Read as unsigned char, since a negative value would index outside the digits.
  for (const unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

std::string bytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) refuse("an odd number of hex digits");
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // The end is checked as well as the error, because from_chars stops quietly at the first bad
    // character: "1g" would be read as 1.
    if (error != std::errc() || end != hex.data() + i + 2) refuse("bad hex digits " + std::string(hex.substr(i, 2)));
    bytes += static_cast<char>(value);
  }
  return bytes;
}

template <typename Number>
Number numberOf(std::string_view text, const char* what) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number, so an empty field, "12a" and a leading space are refused,
  // as is a value out of range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    refuse(std::string("bad ") + what + " \"" + std::string(text) + "\"");
  return value;
}

// The shortest digits that read back to the same double.
std::string numberText(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Fields separated by commas; a quoted field may hold commas, and "" for a quote.
std::vector<std::string> csvFields(std::string_view line) {
  // Starts with one field, so an empty line gives one empty field and a final comma gives an empty
  // last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // This has to come before the plain quote test, which would otherwise close the field at the
    // first of two quotes.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += c;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) refuse("a quote without its end");
  return fields;
}

std::string csvField(const std::string& text) {
  // Empty text and text with outer spaces are quoted too, so that they can be seen in the listing.
  // The test for empty comes first because front() and back() need a character.
  const bool plain = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
                     text.find_first_of(",\"") == std::string::npos;
  if (plain) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + '"';
}

// The 45 bytes of a record line or of a raw record.
std::string recordOfLine(std::string_view line) {
  if (line.substr(0, 4) == "raw ") {
    std::string bytes = bytesOfHex(line.substr(4));
    if (bytes.size() != recordSize) refuse("a raw record has 45 bytes");
    return bytes;
  }
  const auto f = csvFields(line);
  if (f.size() != 5) refuse("a record has five fields: number, northing, easting, elevation, description");
  // recordBytes would cut a longer description without a word, so it is refused here.
  if (f[4].size() > 16) refuse("a description longer than 16 characters");
  for (const char c : f[4])
    if (c < ' ' || c > '~') refuse("a description with a byte outside printable ASCII");
  return recordBytes({numberOf<std::int32_t>(f[0], "point number"), numberOf<double>(f[1], "northing"),
                      numberOf<double>(f[2], "easting"), f[3].empty() ? noElevation : numberOf<double>(f[3], "elevation"),
                      f[4]});
}

// The record's line when that line gives back its bytes, else its raw form.
std::string lineOfRecord(const std::string& record) {
  std::string description = record.substr(descriptionAt, 16);
  // Bytes after the first zero are not in the line. If they differ from the usual padding, the
  // comparison below fails and the raw form keeps them.
  description = description.substr(0, description.find('\0'));
  const double elevation = doubleAt(record, 20);
  const std::string line = std::to_string(int32At(record, 0)) + "," + numberText(doubleAt(record, 4)) + "," +
                           numberText(doubleAt(record, 12)) + "," +
                           (elevation == noElevation ? "" : numberText(elevation)) + "," + csvField(description);
  // recordOfLine throws for a description with unprintable bytes. That is no fault in the file,
  // only a reason to fall back on the raw form.
  try {
    if (recordOfLine(line) == record) return line;
  } catch (const std::runtime_error&) {
  }
  return "raw " + hexOf(record);
}

std::string quotedLead(std::string_view lead) {
  std::string text = "\"";
  for (const unsigned char c : lead) {
    if (c == '\\' || c == '"') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c >= ' ' && c <= '~') {
      text += static_cast<char>(c);
    } else {
      text += "\\x" + hexOf(std::string(1, static_cast<char>(c)));
    }
  }
  return text + '"';
}

std::string leadOfQuoted(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') refuse("a lead stands in quotes");
  text = text.substr(1, text.size() - 2);
  std::string lead;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      lead += text[i];
    } else if (text.substr(i + 1, 1) == "x") {
      lead += bytesOfHex(text.substr(i + 2, 2));
      // Steps over the x and two digits; the loop's own increment passes the fourth character.
      i += 3;
    } else if (i + 1 < text.size()) {
      lead += text[++i];
    } else {
      refuse("a backslash at the end of the lead");
    }
  }
  if (lead.size() != leadSize) refuse("a lead of " + std::to_string(lead.size()) + " bytes, not 30");
  return lead;
}

// The count of a line "N x RECORD", with the record's text; none for any other line.
std::optional<std::pair<std::size_t, std::string_view>> recordsAlike(std::string_view line) {
  const auto space = line.find(" x ");
  // Only digits may stand before the " x ". A record such as 1,5000,2000,50,A x B has commas there
  // and is read as an ordinary record.
  if (space == std::string_view::npos || space == 0 || line.substr(0, space).find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const auto count = numberOf<std::size_t>(line.substr(0, space), "count");
  if (count > mostRecordsAlike) refuse("more than " + std::to_string(mostRecordsAlike) + " records alike");
  return std::make_pair(count, line.substr(space + 3));
}

class ListingReader {
 public:
  void read(std::string_view line) {
    if (line.empty() || line.front() == '#' || line.find_first_not_of(' ') == std::string_view::npos) return;
    // A tail is an incomplete record at the end of the file, so a record after it would be
    // misplaced. Blank lines and # lines are let through above.
    if (!tail_.empty()) refuse("nothing may follow the tail");
    if (line.substr(0, 6) == "first ") {
      first_ = numberOf<std::int32_t>(line.substr(6), "first point number");
    } else if (line.substr(0, 5) == "last ") {
      last_ = numberOf<std::int32_t>(line.substr(5), "last point number");
    } else if (line.substr(0, 5) == "lead ") {
      lead_ = leadOfQuoted(line.substr(5));
    } else if (line.substr(0, 5) == "tail ") {
      tail_ = bytesOfHex(line.substr(5));
      // An empty tail would be taken for no tail by the check above, and 45 bytes or more would be
      // read back as a record.
      if (tail_.empty() || tail_.size() >= recordSize) refuse("a tail holds 1 to 44 bytes");
    } else if (const auto alike = recordsAlike(line)) {
      const std::string record = recordOfLine(alike->second);
      for (std::size_t i = 0; i < alike->first; ++i) records_ += record;
    } else {
      records_ += recordOfLine(line);
    }
  }

  std::string bytes() const {
    // Both numbers go into the header and have no default, whereas the lead falls back on the
    // fixture's.
    if (!first_ || !last_) refuse("a listing names its first and its last point number");
    return lead_ + int32Bytes(*last_) + int32Bytes(*first_) + records_ + tail_;
  }

 private:
  std::string lead_ = fixtureHeaderLead();
  std::optional<std::int32_t> first_, last_;
  std::string records_, tail_;
};

}  // namespace

std::string coordinateFileOfListing(const std::string& listing) {
  ListingReader reader;
  std::istringstream lines(listing);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      reader.read(line);
    } catch (const std::runtime_error& e) {
      refuse("line " + std::to_string(number) + ": " + e.what());
    }
  }
  // Outside the try, as a first or last number that was never given belongs to no one line.
  return reader.bytes();
}

std::string listingOfCoordinateFile(const std::string& bytes) {
  // The answer is a comment line, meant for reading: turned back, it would be skipped and the
  // listing refused for want of its numbers.
  if (bytes.size() < headerSize)
    return "# " + std::to_string(bytes.size()) + " bytes, too short for a coordinate file: " + hexOf(bytes) + "\n";
  std::string listing;
  // The usual lead is left out, as the reader starts with it.
  if (bytes.compare(0, leadSize, fixtureHeaderLead()) != 0) listing += "lead " + quotedLead(bytes.substr(0, leadSize)) + "\n";
  listing += "first " + std::to_string(int32At(bytes, 34)) + "\nlast " + std::to_string(int32At(bytes, 30)) + "\n";
  std::size_t at = headerSize;
  while (at + recordSize <= bytes.size()) {
    std::size_t count = 1;
    // Each following record is compared with the first of the run, after a check that it is
    // complete. A gap of 48 empty records becomes one line, 48 x -1,0,0,,"".
    while (at + (count + 1) * recordSize <= bytes.size() &&
           bytes.compare(at + count * recordSize, recordSize, bytes, at, recordSize) == 0)
      ++count;
    listing += (count > 1 ? std::to_string(count) + " x " : "") + lineOfRecord(bytes.substr(at, recordSize)) + "\n";
    at += count * recordSize;
  }
  // Fewer than 45 bytes can remain here, which is what the reader accepts as a tail.
  if (at < bytes.size()) listing += "tail " + hexOf(bytes.substr(at)) + "\n";
  return listing;
}

}  // namespace testing_support
