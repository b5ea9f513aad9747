// The sequence file: its lines, the header-line rule, and the point tokens of
// the chosen lines that become the baseline list.
#include "routegen/alignment/sequence_file.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/console/number_checks.hpp"
#include "common/console/text_file.hpp"

namespace routegen {
namespace {

constexpr std::size_t headerLineLength = 79;

// Every line 79 characters long, "     1" at columns 38-43 of the first, and
// the number at columns 44-49 equal to the count of the lines after it.
bool hasHeaderLine(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  bool allFull = std::all_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.size() == headerLineLength; });
  if (!allFull) return false;
  const std::string& first = lines.front();
  return first.compare(37, 6, "     1") == 0 &&
         console::numericValue(std::string_view(first).substr(43, 6)) == static_cast<double>(lines.size() - 1);
}

// The largest magnitude a point token may have: a point number is 32-bit and
// is looked up by its magnitude.
constexpr std::int64_t largestToken = INT32_MAX;

enum class RangeState { none, startSeen, pending };

// Reads the point tokens of the chosen lines into the list. Stops silently at
// a format error or when the list is full; what was stored stays.
class BaselineLoader {
 public:
  explicit BaselineLoader(BaselineList& list) : list_(list) {}

  // False once reading has stopped.
  bool readLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      char c = line[i];
      if (c == '@') return true;  // the rest of the line is a comment
      if (c == ' ' || !dataStarted_) {
        if (c == '.') dataStarted_ = true;
        ++i;
        continue;
      }
      if (!startsToken(c)) return false;
      if (!readToken(line, i)) return false;
    }
    return true;
  }

 private:
  static bool startsToken(char c) { return (c >= '1' && c <= '9') || c == '-'; }

  // Takes one token from position i up to a blank, a "*" or the line's end,
  // and stores it.
  bool readToken(std::string_view line, std::size_t& i) {
    bool negative = line[i] == '-';
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (i += negative ? 1 : 0; i < line.size() && line[i] != ' '; ++i) {
      char c = line[i];
      if (c == '*') {
        range_ = RangeState::startSeen;  // also cancels a pending range
        ++i;
        break;
      }
      if (!console::isDigit(c)) return false;
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > largestToken) {
        tooLarge = true;
        magnitude = largestToken;
      }
    }
    if (tooLarge) return false;
    return storeToken(static_cast<std::int32_t>(negative ? -magnitude : magnitude));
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
    if (count_ >= baselineCapacity) return false;
    list_.entry[++count_] = value;
    return true;
  }

  BaselineList& list_;
  int count_ = 0;
  RangeState range_ = RangeState::none;
  bool dataStarted_ = false;  // set by the first "." of the whole range of lines
};

}  // namespace

std::string sequenceFileName(const std::string& coordinateName, int dotPosition) {
  auto keep = static_cast<std::size_t>(std::clamp(dotPosition, 0, static_cast<int>(coordinateName.size())));
  return coordinateName.substr(0, keep) + "SEQ";
}

SequenceFile countSequenceLines(const std::string& contents) {
  SequenceFile file;
  file.dataLines = console::splitLines(contents);
  file.hasHeader = hasHeaderLine(file.dataLines);
  if (file.hasHeader) file.dataLines.erase(file.dataLines.begin());
  return file;
}

SequenceFile readSequenceFile(const std::string& path) { return countSequenceLines(console::readWholeFile(path)); }

void loadBaselineList(const SequenceFile& file, int first, int last, BaselineList& list) {
  list.entry.fill(0);
  list.curveFlag.fill(0);
  BaselineLoader loader(list);
  int from = std::max(first, 1);
  int to = std::min(last, file.lineCount());
  for (int line = from; line <= to; ++line) {
    if (!loader.readLine(file.dataLines[static_cast<std::size_t>(line - 1)])) return;
  }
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

BaselineList loadBaseline(const SequenceFile& file, int first, int last) {
  BaselineList list;
  loadBaselineList(file, first, last, list);
  markCurveFlags(list);
  return list;
}

}  // namespace routegen
