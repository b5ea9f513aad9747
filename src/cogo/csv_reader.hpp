// Reading the text of a CSV file record by record, as RFC 4180 lays it out:
// fields separated by a comma (or by a tab or a semicolon when every line of
// the file holds one), a field in double quotes may hold the separator, a line
// end or a doubled quote, lines end in LF or CR LF. A UTF-8 byte-order mark at
// the start and lines of nothing but blanks are passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cogo {

struct CsvField {
  std::string text;     // quotes removed, doubled quotes made single
  bool quoted = false;  // the field stood in double quotes
};

struct CsvRecord {
  long line = 0;  // the line the record starts on, counted from 1
  std::vector<CsvField> fields;
  std::string fault;  // why the line is not CSV; empty when it is
};

class CsvReader {
 public:
  // The text must outlive the reader.
  explicit CsvReader(std::string_view text);

  char separator() const { return separator_; }

  // The next record; false when the text has no more. A record with a fault
  // ends at the end of its line, and reading goes on after it.
  bool next(CsvRecord& record);

 private:
  void readQuoted(CsvRecord& record, std::string& text);
  void readPlain(std::string& text);
  bool atLineEnd() const;
  void passLineEnd();
  void passRestOfLine();
  bool passBlankLine();

  std::string_view text_;
  std::size_t at_ = 0;
  long line_ = 1;
  char separator_ = ',';
};

// The separator of a CSV text: the comma, the tab or the semicolon, the first
// of them that every line with anything on it holds outside quotes; the comma
// when none does.
char separatorOf(std::string_view text);

}  // namespace cogo
