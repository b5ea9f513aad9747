// Reading the text of a CSV file record by record, as RFC 4180 lays it out:
// fields separated by a comma (or by a tab or a semicolon when every line of
// the file holds one), a field in double quotes may hold the separator, a line
// end or a doubled quote, lines end in LF or CR LF. A UTF-8 byte-order mark at
// the start and lines of nothing but blanks are passed over.
//
// The text is read a block at a time, and a record keeps at most keptFields
// fields of at most keptFieldBytes bytes each, so that a file of any size, or
// a line of hundreds of megabytes, is read in the same small memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files/read_file.hpp"

namespace cogo {

inline constexpr std::size_t keptFields = 6;
inline constexpr std::size_t keptFieldBytes = 4096;

struct CsvField {
  std::string text;       // quotes removed, doubled quotes made single; the first keptFieldBytes bytes
  std::size_t length = 0;  // of the whole field
  bool quoted = false;     // the field stood in double quotes
};

struct CsvRecord {
  long line = 0;                 // the line the record starts on, counted from 1
  std::vector<CsvField> fields;  // the first keptFields of them
  std::size_t fieldCount = 0;    // all of them
  std::string fault;             // why the line is not CSV; empty when it is
};

// What the whole text is: a text file or not, and its separator.
struct TextSurvey {
  bool text = true;  // false: a UTF-16 or UTF-32 byte-order mark at the start, or a NUL byte
  char separator = ',';
};

// The separator of a CSV text: the comma, the tab or the semicolon, the first
// of them that every line with anything on it holds outside quotes; the comma
// when none does. The source is read through and rewound.
TextSurvey surveyText(files::BlockSource& source);
// Whether the source starts with a UTF-16 or UTF-32 byte-order mark; rewound.
bool startsAsWideText(files::BlockSource& source);
char separatorOf(std::string_view text);

class CsvReader {
 public:
  // The source (which must outlive the reader) from its start.
  CsvReader(files::BlockSource& source, char separator);
  // A text in memory, which must outlive the reader, with the separator it holds.
  explicit CsvReader(std::string_view text);

  char separator() const { return separator_; }

  // The next record; false when the text has no more. A record with a fault
  // ends at the end of its line, and reading goes on after it.
  bool next(CsvRecord& record);

  // The next line, when it is held whole and is at most keptFieldBytes
  // long, as most lines of a point file are: its bytes without the line end,
  // for a quick reading of a plain line. Empty when it is none of those
  // (next() reads it then). passShortLines(1) goes on after it, once
  // heldShortLines() has found it.
  std::string_view shortLine();
  // The short lines that come next, as shortLine() would give them one by
  // one, as many as are held whole (at most `most`); the first is the one
  // shortLine() gives, an empty one too. The views stay good until the
  // reading goes on. passShortLines(count) goes on after the first count.
  void heldShortLines(std::vector<std::string_view>& lines, std::size_t most);
  void passShortLines(std::size_t count) {
    at_ = heldEnds_[count - 1];
    line_ += static_cast<long>(count);
  }
  // The line the next record starts on, when it starts where reading stands.
  long line() const { return line_; }

 private:
  // At least count bytes from the place reached, unless the text ends sooner.
  std::string_view ahead(std::size_t count = 1) {
    if (buffer_.size() - at_ < count && !ended_) refill(count);
    return std::string_view(buffer_).substr(at_);
  }
  void refill(std::size_t count);
  void pass(std::size_t count) { at_ += count; }
  int peek() { return at_ < buffer_.size() || refillForPeek() ? static_cast<unsigned char>(buffer_[at_]) : -1; }
  bool refillForPeek();
  CsvField& newField(CsvRecord& record);
  void passBlankLines(std::string& leading, std::size_t& leadingLength);
  void readQuoted(CsvRecord& record, CsvField& field);
  void readPlain(CsvField& field);
  bool atLineEnd();
  void passLineEnd();
  void passRestOfLine();

  files::TextBlocks ownText_{""};
  files::BlockSource* source_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
  long line_ = 1;
  char separator_ = ',';
  CsvField overflow_;
  std::size_t lineLength_ = 0;  // of the last short line, with its line end
  std::vector<std::size_t> heldEnds_;  // where each held short line ends, its line end passed
};

}  // namespace cogo
