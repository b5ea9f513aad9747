#include "cogo/csv_reader.hpp"

#include <algorithm>

#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char quote = '"';

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
  return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether every line with anything on it holds the separator outside quotes.
// A quote opens a quoted field only at the start of a field, as the reader
// takes it.
bool everyLineHolds(std::string_view text, char separator) {
  std::size_t i = 0;
  while (i < text.size()) {
    bool blank = true, holds = false, fieldStart = true, inQuotes = false;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (inQuotes) {
        if (c != quote) continue;
        const bool doubled = i + 1 < text.size() && text[i + 1] == quote;
        if (doubled) {
          ++i;
        } else {
          inQuotes = false;
        }
        continue;
      }
      if (c == '\n') break;
      if (c == separator) {
        holds = fieldStart = true;
        continue;
      }
      inQuotes = fieldStart && c == quote;
      fieldStart = false;
      if (!isBlank(c)) blank = false;
    }
    ++i;
    if (!blank && !holds) return false;
  }
  return true;
}

}  // namespace

char separatorOf(std::string_view text) {
  text = withoutByteOrderMark(text);
  for (char candidate : {',', '\t', ';'}) {
    if (everyLineHolds(text, candidate)) return candidate;
  }
  return ',';
}

CsvReader::CsvReader(std::string_view text)
    : text_(withoutByteOrderMark(text)), separator_(separatorOf(text_)) {}

bool CsvReader::next(CsvRecord& record) {
  while (passBlankLine()) {
  }
  if (at_ >= text_.size()) return false;
  record.line = line_;
  record.fields.clear();
  record.fault.clear();
  for (;;) {
    CsvField& field = record.fields.emplace_back();
    field.quoted = at_ < text_.size() && text_[at_] == quote;
    if (field.quoted) {
      readQuoted(record, field.text);
      if (!record.fault.empty()) return true;
    } else {
      readPlain(field.text);
    }
    if (at_ >= text_.size()) return true;
    if (text_[at_] == separator_) {
      ++at_;
    } else if (atLineEnd()) {
      passLineEnd();
      return true;
    } else {
      record.fault = "text after the closing quote of field " + text::wholeText(record.fields.size());
      passRestOfLine();
      return true;
    }
  }
}

// From the opening quote to the closing one, line ends and doubled quotes
// inside taken as text.
void CsvReader::readQuoted(CsvRecord& record, std::string& text) {
  ++at_;
  for (;;) {
    std::size_t close = text_.find(quote, at_);
    std::string_view part = text_.substr(at_, close == std::string_view::npos ? text_.npos : close - at_);
    line_ += static_cast<long>(std::count(part.begin(), part.end(), '\n'));
    text += part;
    if (close == std::string_view::npos) {
      at_ = text_.size();
      record.fault =
          "the quote that opens field " + text::wholeText(record.fields.size()) + " is never closed";
      return;
    }
    at_ = close + 1;
    if (at_ >= text_.size() || text_[at_] != quote) return;
    text += quote;
    ++at_;
  }
}

// Up to the separator or the line end; a quote inside is taken as text.
void CsvReader::readPlain(std::string& text) {
  std::size_t start = at_;
  while (at_ < text_.size() && text_[at_] != separator_ && !atLineEnd()) ++at_;
  text.assign(text_.substr(start, at_ - start));
}

bool CsvReader::atLineEnd() const {
  const char c = text_[at_];
  return c == '\n' || (c == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n'));
}

void CsvReader::passLineEnd() {
  if (text_[at_] == '\r') ++at_;
  if (at_ < text_.size()) ++at_;
  ++line_;
}

void CsvReader::passRestOfLine() {
  std::size_t end = text_.find('\n', at_);
  at_ = end == std::string_view::npos ? text_.size() : end + 1;
  if (end != std::string_view::npos) ++line_;
}

// Passes a line of nothing but blanks; false (and nothing passed) otherwise.
bool CsvReader::passBlankLine() {
  std::size_t i = at_;
  while (i < text_.size() && isBlank(text_[i])) ++i;
  if (i < text_.size() && text_[i] != '\n') return false;
  if (i == at_ && i >= text_.size()) return false;
  at_ = std::min(i + 1, text_.size());
  if (i < text_.size()) ++line_;
  return true;
}

}  // namespace cogo
