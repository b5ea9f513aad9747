// Fuzz target: the sequence file. The input is the whole file; the line
// ranges loaded are the ones a user may pick and a few beyond the file, two
// of them chosen by the file's first bytes.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_console.hpp"
#include "routegen/alignment/sequence_file.hpp"

namespace {

using routegen::BaselineList;
using routegen::baselineCapacity;

// What must hold for any list the loader and the flag marking leave.
void checkList(const BaselineList& list) {
  FUZZ_REQUIRE(list.entry[0] == 0 && list.curveFlag[0] == 0);
  // A radius point directly before the end skips the end as its PT, so flags
  // may stand after the end; they are never read there.
  for (int i = 1; i <= baselineCapacity; ++i) {
    const auto flag = list.curveFlag[static_cast<std::size_t>(i)];
    FUZZ_REQUIRE(flag == 0 || flag == 1);
    if (flag == 1) {
      // A radius point is negative, and the PT after it is never one itself.
      FUZZ_REQUIRE(list.at(i) < 0);
      FUZZ_REQUIRE(list.flagAt(i + 1) == 0);
    }
  }
  FUZZ_REQUIRE(list.at(baselineCapacity + 1) == 0);
}

BaselineList load(const routegen::SequenceFile& file, int first, int last) {
  BaselineList list;
  (void)routegen::loadBaselineList(file, first, last, list);  // a list too long keeps its first 200
  routegen::markCurveFlags(list);
  checkList(list);
  return list;
}

bool sameList(const BaselineList& a, const BaselineList& b) {
  return a.entry == b.entry && a.curveFlag == b.curveFlag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string contents(reinterpret_cast<const char*>(data), size);
  const routegen::SequenceFile file = routegen::countSequenceLines(contents);
  const int count = file.lineCount();
  const auto lineFeeds = std::count(contents.begin(), contents.end(), '\n');
  FUZZ_REQUIRE(count >= 0 && count <= lineFeeds + 1);
  if (size == 0) FUZZ_REQUIRE(count == 0);

  // Byte-chosen ends from -1 to count + 1: inside the file and just outside.
  const int span = count + 3;
  const int a = size > 0 ? data[0] % span - 1 : 1;
  const int b = size > 1 ? data[1] % span - 1 : count;

  const std::vector<std::pair<int, int>> ranges = {
      {1, count}, {1, 1}, {count, count}, {std::min(a, b), std::max(a, b)}, {a, b},
      {count / 2 + 1, count}, {0, count + 1}, {INT_MIN, INT_MAX}, {count + 1, count + 5}};
  for (const auto& [first, last] : ranges) load(file, first, last);

  // Reading is a pure function of the file and the range.
  if (count > 0) FUZZ_REQUIRE(sameList(load(file, 1, count), load(file, 1, count)));
  return 0;
}
