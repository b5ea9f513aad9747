#include "cogo/csv_reader.hpp"

#include <algorithm>

#include "common/text/text_forms.hpp"

namespace cogo {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char quote = '"';

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether the text begins with the byte-order mark of UTF-16 or UTF-32
// (either byte order): FF FE, FE FF, 00 00 FE FF.
bool wideByteOrderMark(std::string_view start) {
  return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
         start.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

// Whether every line with anything on it holds the separator outside quotes,
// a byte at a time. A quote opens a quoted field only at the start of a
// field, as the reader takes it; a "line" goes on over line ends in quotes.
class LineScan {
 public:
  explicit LineScan(char separator) : separator_(separator) {}

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // A whole line without a quote, at the start of a line, is judged at once.
      if (atLineStart()) i = passPlainLines(bytes, i);
      if (i == bytes.size()) return;
      // The common stretch: outside quotes, inside a field that holds more
      // than blanks, on a line that holds the separator; only a line end, the
      // separator or a quote changes anything there.
      if (!inQuotes_ && !fieldStart_ && !blank_ && holds_) {
        while (i < bytes.size() && bytes[i] != '\n' && bytes[i] != separator_) ++i;
        if (i == bytes.size()) return;
      }
      feed(bytes[i]);
    }
  }
  bool everyLineHolds() {
    endLine();
    return allHold_;
  }

 private:
  void feed(char c) {
    if (inQuotes_) {
      if (!quoteSeen_) {
        quoteSeen_ = c == quote;
        return;
      }
      quoteSeen_ = false;
      if (c == quote) return;  // a doubled quote: still inside
      inQuotes_ = false;
    }
    if (c == '\n') {
      endLine();
      return;
    }
    if (c == separator_) {
      holds_ = fieldStart_ = true;
      return;
    }
    inQuotes_ = fieldStart_ && c == quote;
    fieldStart_ = false;
    if (!isBlank(c)) blank_ = false;
  }
  bool atLineStart() const { return blank_ && fieldStart_ && !holds_ && !inQuotes_; }
  // The whole lines from i on, each judged at once up to its first quote;
  // where the byte-at-a-time reading goes on: at the first quote (with the
  // state the bytes before it leave), or where a line runs past the bytes.
  std::size_t passPlainLines(std::string_view bytes, std::size_t i) {
    for (;;) {
      const std::size_t end = bytes.find('\n', i);
      if (end == std::string_view::npos) return i;
      const std::string_view line = bytes.substr(i, end - i);
      const std::size_t firstQuote = line.find(quote);
      const std::string_view before = line.substr(0, firstQuote);
      holds_ = before.find(separator_) != std::string_view::npos;
      blank_ = std::all_of(before.begin(), before.end(), isBlank);
      if (firstQuote != std::string_view::npos) {
        fieldStart_ = before.empty() || before.back() == separator_;
        return i + firstQuote;
      }
      endLine();
      i = end + 1;
    }
  }
  void endLine() {
    if (!blank_ && !holds_) allHold_ = false;
    blank_ = fieldStart_ = true;
    holds_ = inQuotes_ = quoteSeen_ = false;
  }

  char separator_;
  bool blank_ = true, holds_ = false, fieldStart_ = true, inQuotes_ = false, quoteSeen_ = false;
  bool allHold_ = true;
};

// One pass of the scan over the whole source, the byte-order mark passed over.
template <typename Visit>
void eachBlock(files::BlockSource& source, Visit visit) {
  source.rewind();
  bool first = true;
  for (std::string_view block = source.next(); !block.empty(); block = source.next()) {
    if (first && block.starts_with(byteOrderMark)) block.remove_prefix(byteOrderMark.size());
    first = false;
    visit(block);
  }
  source.rewind();
}

}  // namespace

bool startsAsWideText(files::BlockSource& source) {
  source.rewind();
  const bool wide = wideByteOrderMark(source.next());
  source.rewind();
  return wide;
}

TextSurvey surveyText(files::BlockSource& source) {
  TextSurvey survey;
  if (startsAsWideText(source)) {
    survey.text = false;
    return survey;
  }
  for (char candidate : {',', '\t', ';'}) {
    LineScan scan(candidate);
    bool nul = false;
    eachBlock(source, [&](std::string_view block) {
      if (candidate == ',') nul = nul || block.find('\0') != std::string_view::npos;
      scan.feed(block);
    });
    if (nul) {
      survey.text = false;
      return survey;
    }
    if (scan.everyLineHolds()) {
      survey.separator = candidate;
      return survey;
    }
  }
  return survey;
}

char separatorOf(std::string_view text) {
  files::TextBlocks blocks(text);
  return surveyText(blocks).separator;
}

CsvReader::CsvReader(files::BlockSource& source, char separator) : source_(&source), separator_(separator) {
  source_->rewind();
  if (ahead(byteOrderMark.size()).starts_with(byteOrderMark)) pass(byteOrderMark.size());
}

CsvReader::CsvReader(std::string_view text) : ownText_(text), source_(&ownText_), separator_(separatorOf(text)) {
  if (ahead(byteOrderMark.size()).starts_with(byteOrderMark)) pass(byteOrderMark.size());
}

void CsvReader::refill(std::size_t count) {
  buffer_.erase(0, at_);
  at_ = 0;
  while (buffer_.size() < count && !ended_) {
    const std::string_view block = source_->next();
    ended_ = block.empty();
    buffer_.append(block);
  }
}

bool CsvReader::refillForPeek() {
  if (!ended_) refill(1);
  return at_ < buffer_.size();
}

CsvField& CsvReader::newField(CsvRecord& record) {
  ++record.fieldCount;
  CsvField& field = record.fields.size() < keptFields ? record.fields.emplace_back() : overflow_;
  field.text.clear();
  field.length = 0;
  field.quoted = false;
  return field;
}

namespace {

void keep(CsvField& field, std::string_view part) {
  if (field.text.size() < keptFieldBytes) field.text.append(part.substr(0, keptFieldBytes - field.text.size()));
  field.length += part.size();
}

}  // namespace

bool CsvReader::next(CsvRecord& record) {
  std::string leading;
  std::size_t leadingLength = 0;
  passBlankLines(leading, leadingLength);
  if (peek() < 0) return false;
  record.line = line_;
  record.fields.clear();
  record.fieldCount = 0;
  record.fault.clear();
  for (;;) {
    CsvField& field = newField(record);
    field.quoted = leadingLength == 0 && peek() == quote;
    if (field.quoted) {
      readQuoted(record, field);
      if (!record.fault.empty()) return true;
    } else {
      keep(field, leading);
      field.length += leadingLength - leading.size();
      readPlain(field);
    }
    leading.clear();
    leadingLength = 0;
    const int c = peek();
    if (c < 0) return true;
    if (c == separator_) {
      pass(1);
    } else if (atLineEnd()) {
      passLineEnd();
      return true;
    } else {
      record.fault = "text after the closing quote of field " + text::wholeText(record.fieldCount);
      passRestOfLine();
      return true;
    }
  }
}

std::string_view CsvReader::shortLine() {
  const std::string_view rest = ahead(keptFieldBytes + 2);
  std::size_t end = rest.substr(0, keptFieldBytes + 2).find('\n');
  lineLength_ = end + 1;
  if (end == std::string_view::npos) {
    if (!ended_) return {};
    end = lineLength_ = rest.size();  // the last line, without a line end
  }
  std::string_view line = rest.substr(0, end);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line.size() > keptFieldBytes ? std::string_view() : line;
}

void CsvReader::heldShortLines(std::vector<std::string_view>& lines, std::size_t most) {
  lines.clear();
  heldEnds_.clear();
  lines.push_back(shortLine());
  heldEnds_.push_back(at_ + lineLength_);
  while (lines.size() < most && !lines.back().empty() && heldEnds_.back() < buffer_.size()) {
    const std::string_view rest = std::string_view(buffer_).substr(heldEnds_.back());
    std::size_t end = rest.substr(0, keptFieldBytes + 2).find('\n');
    std::size_t length = end + 1;
    if (end == std::string_view::npos) {
      if (!ended_ || rest.size() > keptFieldBytes + 1) return;  // shortLine() reads it after a refill
      end = length = rest.size();
    }
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > keptFieldBytes) return;
    lines.push_back(line);
    heldEnds_.push_back(heldEnds_.back() + length);
  }
}

// Lines of nothing but blanks; the blanks at the start of the first line
// that holds more are passed too, and given back (the first keptFieldBytes
// of them, and their count) for its first field.
void CsvReader::passBlankLines(std::string& leading, std::size_t& leadingLength) {
  for (;;) {
    const std::string_view next = ahead(1);
    if (next.empty()) return;
    std::size_t blanks = 0;
    while (blanks < next.size() && isBlank(next[blanks])) ++blanks;
    if (blanks < next.size() && next[blanks] == '\n') {
      pass(blanks + 1);
      ++line_;
      leading.clear();
      leadingLength = 0;
      continue;
    }
    if (leading.size() < keptFieldBytes) leading.append(next.substr(0, std::min(blanks, keptFieldBytes - leading.size())));
    leadingLength += blanks;
    pass(blanks);
    if (blanks < next.size()) return;
  }
}

// From the opening quote to the closing one, line ends and doubled quotes
// inside taken as text.
void CsvReader::readQuoted(CsvRecord& record, CsvField& field) {
  pass(1);
  for (;;) {
    const std::string_view next = ahead(1);
    if (next.empty()) {
      record.fault = "the quote that opens field " + text::wholeText(record.fieldCount) + " is never closed";
      return;
    }
    const std::size_t close = std::min(next.find(quote), next.size());
    const std::string_view part = next.substr(0, close);
    line_ += static_cast<long>(std::count(part.begin(), part.end(), '\n'));
    keep(field, part);
    pass(part.size());
    if (close == next.size()) continue;
    pass(1);
    if (peek() != quote) return;
    keep(field, "\"");
    pass(1);
  }
}

// Up to the separator or the line end; a quote inside is taken as text, and
// so is a CR that does not end the line.
void CsvReader::readPlain(CsvField& field) {
  for (;;) {
    const std::string_view next = ahead(1);
    std::size_t i = 0;
    while (i < next.size() && next[i] != separator_ && next[i] != '\n' &&
           !(next[i] == '\r' && (i + 1 == next.size() || next[i + 1] == '\n'))) {
      ++i;
    }
    keep(field, next.substr(0, i));
    pass(i);
    if (i == next.size()) {
      if (ended_) return;
      continue;
    }
    if (next[i] != '\r' || i + 1 < next.size()) return;
    // A CR at the end of what is read: the byte after it decides.
    const std::string_view two = ahead(2);
    if (two.size() < 2 || two[1] == '\n') return;
    keep(field, "\r");
    pass(1);
  }
}

bool CsvReader::atLineEnd() {
  const std::string_view next = ahead(2);
  return next.front() == '\n' || (next.front() == '\r' && (next.size() == 1 || next[1] == '\n'));
}

void CsvReader::passLineEnd() {
  if (peek() == '\r') pass(1);
  if (peek() >= 0) pass(1);
  ++line_;
}

void CsvReader::passRestOfLine() {
  for (;;) {
    const std::string_view next = ahead(1);
    if (next.empty()) return;
    const std::size_t end = next.find('\n');
    if (end != std::string_view::npos) {
      pass(end + 1);
      ++line_;
      return;
    }
    pass(next.size());
  }
}

}  // namespace cogo
