// The sequence file: its lines, the header-line rule, and the point tokens of
// the chosen lines that become the baseline list.
#include "routegen/alignment/sequence_file.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/text/number_checks.hpp"

namespace routegen {
namespace {

constexpr std::size_t headerLineLength = 79;

using files::LineReader;

// The first line, as far as the header-line rule reads it, and what the
// count of the lines shows.
struct LineCensus {
  std::string firstLine;          // its first 79 characters
  std::uint64_t secondLineStart = 0;
  std::int64_t lines = 0;
  bool allFull = true;            // every line 79 characters long
};

LineCensus takeCensus(LineReader lines) {
  LineCensus census;
  std::int64_t length = 0;
  for (int c; (c = lines.next()) != LineReader::end;) {
    if (c != LineReader::lineEnd) {
      if (census.lines == 0 && census.firstLine.size() < headerLineLength) census.firstLine += static_cast<char>(c);
      ++length;
      continue;
    }
    if (length != static_cast<std::int64_t>(headerLineLength)) census.allFull = false;
    if (census.lines == 0) census.secondLineStart = lines.position();
    ++census.lines;
    length = 0;
  }
  return census;
}

// Every line 79 characters long, "     1" at columns 38-43 of the first, and
// the number at columns 44-49 equal to the count of the lines after it.
bool hasHeaderLine(const LineCensus& census) {
  if (census.lines == 0 || !census.allFull) return false;
  const std::string_view first = census.firstLine;
  return first.substr(37, 6) == "     1" &&
         text::numericValue(first.substr(43, 6)) == static_cast<double>(census.lines - 1);
}

SequenceFile countLines(const files::TextStream& source) {
  const LineCensus census = takeCensus(LineReader(source.from(0)));
  SequenceFile file;
  file.source = source.from(0);
  file.hasHeader = hasHeaderLine(census);
  file.dataStart = file.hasHeader ? census.secondLineStart : 0;
  file.dataLineCount = file.hasHeader ? census.lines - 1 : census.lines;
  return file;
}

// The largest magnitude a point token may have: a point number is 32-bit and
// is looked up by its magnitude.
constexpr std::int64_t largestToken = INT32_MAX;

enum class RangeState { none, startSeen, pending };

// Reads the point tokens of the chosen lines into the list, one character at
// a time. Stops silently at a format error, and at an entry the full list
// has no room for (overflowed); what was stored stays.
class BaselineLoader {
 public:
  explicit BaselineLoader(BaselineList& list) : list_(list) {}

  bool stopped() const { return place_ == Place::stopped; }
  bool overflowed() const { return overflowed_; }

  void take(char c) {
    switch (place_) {
      case Place::betweenTokens: return betweenTokens(c);
      case Place::inToken: return inToken(c);
      case Place::inComment:
      case Place::stopped: return;
    }
  }

  // A token ends with its line; a comment too.
  void endLine() {
    if (place_ == Place::inToken) endToken();
    if (place_ != Place::stopped) place_ = Place::betweenTokens;
  }

 private:
  enum class Place { betweenTokens, inToken, inComment, stopped };

  static bool startsToken(char c) { return (c >= '1' && c <= '9') || c == '-'; }

  void betweenTokens(char c) {
    if (c == '@') {
      place_ = Place::inComment;  // the rest of the line is a comment
    } else if (c == ' ' || !dataStarted_) {
      if (c == '.') dataStarted_ = true;
    } else if (startsToken(c)) {
      negative_ = c == '-';
      magnitude_ = 0;
      tooLarge_ = false;
      place_ = Place::inToken;
      if (!negative_) inToken(c);
    } else {
      place_ = Place::stopped;
    }
  }

  // A token runs up to a blank, a "*" or the line's end.
  void inToken(char c) {
    if (c == ' ') return endToken();
    if (c == '*') {
      range_ = RangeState::startSeen;  // also cancels a pending range
      return endToken();
    }
    if (!text::isDigit(c)) {
      place_ = Place::stopped;
      return;
    }
    magnitude_ = magnitude_ * 10 + (c - '0');
    if (magnitude_ > largestToken) {
      tooLarge_ = true;
      magnitude_ = largestToken;
    }
  }

  void endToken() {
    place_ = Place::betweenTokens;
    const bool stored = !tooLarge_ && storeToken(static_cast<std::int32_t>(negative_ ? -magnitude_ : magnitude_));
    if (!stored) place_ = Place::stopped;
  }

  bool storeToken(std::int32_t value) {
    if (range_ == RangeState::pending) {
      range_ = RangeState::none;
      return storeRange(value);
    }
    if (!store(value)) return false;
    if (range_ == RangeState::startSeen) range_ = RangeState::pending;
    return true;
  }

  // Every number after the last stored entry up to the range's last point;
  // counted in 64 bits, and never more entries than the list holds.
  bool storeRange(std::int32_t lastOfRange) {
    std::int64_t from = list_.entry[count_];
    if (lastOfRange <= from) return false;
    for (std::int64_t number = from + 1; number <= lastOfRange; ++number) {
      if (!store(static_cast<std::int32_t>(number))) return false;
    }
    return true;
  }

  bool store(std::int32_t value) {
    if (count_ >= baselineCapacity) {
      overflowed_ = true;
      return false;
    }
    list_.entry[++count_] = value;
    return true;
  }

  BaselineList& list_;
  int count_ = 0;
  RangeState range_ = RangeState::none;
  bool dataStarted_ = false;  // set by the first "." of the whole range of lines
  Place place_ = Place::betweenTokens;
  bool negative_ = false;  // the token being read
  std::int64_t magnitude_ = 0;
  bool tooLarge_ = false;
  bool overflowed_ = false;
};

// Passes over the lines before `first`; false when the text ends first.
bool skipLines(LineReader& lines, std::int64_t count) {
  for (std::int64_t skipped = 0; skipped < count;) {
    const int c = lines.next();
    if (c == LineReader::end) return false;
    if (c == LineReader::lineEnd) ++skipped;
  }
  return true;
}

}  // namespace

int SequenceFile::lineCount() const { return static_cast<int>(std::min<std::int64_t>(dataLineCount, INT32_MAX)); }

std::string sequenceFileName(const std::string& coordinateName, int dotPosition) {
  auto keep = static_cast<std::size_t>(std::clamp(dotPosition, 0, static_cast<int>(coordinateName.size())));
  return coordinateName.substr(0, keep) + "SEQ";
}

SequenceFile countSequenceLines(const std::string& contents) { return countLines(files::TextStream(contents)); }

SequenceFile readSequenceFile(const std::string& path) { return countLines(files::TextStream::openFile(path)); }

bool loadBaselineList(const SequenceFile& file, int first, int last, BaselineList& list) {
  list.entry.fill(0);
  list.curveFlag.fill(0);
  const std::int64_t from = std::max(first, 1);
  const std::int64_t to = std::min<std::int64_t>(last, file.dataLineCount);
  if (from > to) return true;
  LineReader lines(file.source.from(file.dataStart));
  if (!skipLines(lines, from - 1)) return true;
  BaselineLoader loader(list);
  for (std::int64_t line = from; line <= to && !loader.stopped();) {
    const int c = lines.next();
    if (c == LineReader::end) break;
    if (c == LineReader::lineEnd) {
      loader.endLine();
      ++line;
    } else {
      loader.take(static_cast<char>(c));
    }
  }
  return !loader.overflowed();
}

void markCurveFlags(BaselineList& list) {
  list.curveFlag.fill(0);
  for (int i = 1; i <= baselineCapacity; ++i) {
    if (list.entry[i] == 0) return;
    if (list.entry[i] < 0) {
      list.curveFlag[i] = 1;
      ++i;  // the curve's PT: its sign marks a long-way curve, not a radius point
    }
  }
}

std::optional<BaselineList> loadBaseline(const SequenceFile& file, int first, int last) {
  BaselineList list;
  if (!loadBaselineList(file, first, last, list)) return std::nullopt;
  markCurveFlags(list);
  return list;
}

}  // namespace routegen
