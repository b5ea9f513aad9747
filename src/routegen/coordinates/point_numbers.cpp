#include "routegen/coordinates/point_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/plain_text.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {
namespace {

constexpr double highestPointNumber = 2147483647.0;

// A number 50 or more beyond the end of the file needs the user's consent in
// direct mode, since the gap is filled with empty records.
constexpr std::int64_t farBeyondEnd = 50;

std::string fileBeginsMessage(const CoordinateFile& file) {
  return "File begins with point #" + text::wholeText(file.firstPointNumber) + ".";
}

// Why a typed point number cannot start the numbering, or the empty text when
// it lies between the first point number and 2147483647.
std::string refusedPointNumber(const CoordinateFile& file, const std::string& answer, double value,
                               const char* tooHigh) {
  if (value >= file.firstPointNumber && value <= highestPointNumber) return {};
  if (value > highestPointNumber) return tooHigh;
  if (value == 0 && answer != "0") return answer + " is not a valid point number.";
  return fileBeginsMessage(file);
}

// The judgement of a typed point number: an empty answer keeps the default.
std::optional<std::string> refusal(const CoordinateFile& file, const std::string& answer, const char* tooHigh) {
  if (answer.empty()) return std::nullopt;
  return console::refusalOf(refusedPointNumber(file, answer, text::numericValue(answer), tooHigh));
}

// An accepted point number from a typed value already known to lie between
// the first point number and 2147483647: nearest, ties to even.
std::int32_t roundedPointNumber(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

void raiseLastPointNumber(CoordinateFile& file, std::int32_t number) {
  file.lastPointNumber = number;
  storeLastPointNumber(file);
}

bool isFree(CoordinateFile& file, std::int32_t number) { return readPoint(file, number).number == -1; }

// Whether the number is one of the baseline's entries (a radius point's or a
// long-way PT's negative entry included), which the walk reads its geometry
// from: a point moved under it would move every point staked after it.
bool isBaselinePoint(std::span<const std::int32_t> baseline, std::int32_t number) {
  for (std::int32_t entry : baseline) {
    if (entry == 0) break;
    if (std::llabs(std::int64_t{entry}) == number) return true;
  }
  return false;
}

// The occupied menu: true for "O" (overwrite), false for "S" (search). A
// baseline point is offered the search alone.
bool chooseOverwrite(console::Console& screen, const std::string& text, bool baselinePoint) {
  screen.soundBell();
  return console::waitForOneOf(screen, baselinePoint ? "S" : "OS", [&] {
           screen.clearScreen();
           screen.showLine("Point #" + text + " is occupied.");
           if (baselinePoint) screen.showLine("It is a baseline point and cannot be overwritten.");
           screen.showLine("");
           if (!baselinePoint) screen.showLine("O - Overwrite");
           screen.showLine("S - Search");
           screen.showLine("");
           screen.showLine("Pick menu item.");
         }) == 'O';
}

// The dialogue of one allocation: the console, the file and the next point
// number it settles.
struct Allocation {
  console::Console& screen;
  CoordinateFile& file;
  std::int32_t& next;
  std::span<const std::int32_t> baseline;
  PointSlot slot{};
};

// "Enter first point number in search >": an empty line keeps the default.
std::int32_t askSearchStart(console::Console& screen, const CoordinateFile& file, std::int32_t start) {
  const std::string answer = console::askUntilAccepted(
      screen,
      [&] {
        screen.showLine("Enter first point number in search >");
        screen.showLine("(default = " + text::wholeText(start) + ")");
        return screen.askLine();
      },
      [&](const std::string& typed) { return refusal(file, typed, "That point number is too high."); });
  return answer.empty() ? start : roundedPointNumber(text::numericValue(answer));
}

// Tries start, start + 1, ... up to the last point number and takes the first
// free one, or the number after the last point. Returns false when every
// number up to 2147483647 is taken: the next point number is then 2147483647,
// occupied, and the occupied menu comes back.
bool searchFreeNumber(Allocation& a, std::int32_t start) {
  console::Console& screen = a.screen;
  screen.clearScreen();
  screen.showText("Searching ");
  for (std::int64_t candidate = start;; ++candidate) {
    if (candidate > INT32_MAX) {
      a.next = INT32_MAX;
      screen.clearScreen();
      return false;
    }
    auto number = static_cast<std::int32_t>(candidate);
    if (candidate <= a.file.lastPointNumber) {
      screen.placeCursor(1, 11);
      screen.showText(text::wholeText(candidate));
      if (!isFree(a.file, number)) continue;
    }
    a.next = number;
    screen.clearScreen();
    return true;
  }
}

// Point # P is far beyond the end: true for "Y", false for "N".
bool proceedBeyondEnd(console::Console& screen, std::int32_t next, std::int64_t end) {
  return console::waitForOneOf(screen, "YN", [&] {
           screen.clearScreen();
           screen.soundBell();
           screen.showLine("Point #" + text::wholeText(next) + " is " + text::wholeText(next - end) + " greater");
           screen.showLine("than end of file.");
           screen.showLine("");
           screen.showLine("Do you wish to proceed? (Y/N)");
         }) == 'Y';
}

// Empty records for every number between the last point and the new one, so
// that each record of a direct-mode file keeps its computed position.
void fillGap(CoordinateFile& file, std::int32_t next) {
  for (std::int64_t number = std::int64_t{file.lastPointNumber} + 1; number < next; ++number) {
    PointRecord empty;
    empty.number = static_cast<std::int32_t>(number);
    empty.description = std::string(16, ' ');
    writePoint(file, empty);
  }
}

enum class Choice { newNumber, overwrite };

// The number as given when it lies beyond the end; within the file, free,
// taken over or searched past.
Choice chooseNumber(Allocation& a) {
  CoordinateFile& file = a.file;
  std::int32_t& next = a.next;
  for (;;) {
    std::int64_t afterLast = std::int64_t{file.lastPointNumber} + 1;
    if (next >= afterLast) return Choice::newNumber;
    const FoundPoint found = findPoint(file, next);
    if (found.point.number == -1) return Choice::newNumber;
    if (chooseOverwrite(a.screen, text::wholeText(next), isBaselinePoint(a.baseline, next))) {
      a.slot.occupiedRecord = found.record;
      return Choice::overwrite;
    }
    std::int32_t start = next < INT32_MAX ? next + 1 : INT32_MAX;
    next = askSearchStart(a.screen, file, start);
    if (next > file.lastPointNumber || searchFreeNumber(a, next)) return Choice::newNumber;
    // Nothing free up to 2147483647: the occupied menu again.
  }
}

// The number that ends the file, for the beyond-the-end question: the last
// point number, and in direct mode the number of the last record actually
// there when that is lower (a header may claim more than the records hold).
std::int64_t endOfFileNumber(const CoordinateFile& file) {
  const std::int64_t last = file.lastPointNumber;
  if (file.scanMode) return last;
  return std::min(last, std::int64_t{file.firstPointNumber} + knownRecordCount(file) - 1);
}

// The number chosen is taken: after consent when it lies far beyond the end
// of the file, the gap filled with empty records in direct mode, and the last
// point number raised to cover it. False when the user declines.
bool takeNumber(Allocation& a) {
  CoordinateFile& file = a.file;
  const std::int32_t next = a.next;
  const std::int64_t end = endOfFileNumber(file);
  const bool near = next < end + farBeyondEnd || file.scanMode;
  if (!near && !proceedBeyondEnd(a.screen, next, end)) return false;
  if (!file.scanMode && next > std::int64_t{file.lastPointNumber} + 1) fillGap(file, next);
  if (next > file.lastPointNumber) raiseLastPointNumber(file, next);
  return true;
}

}  // namespace

void askNextPointNumber(console::Console& screen, const CoordinateFile& file, std::int32_t& next) {
  const std::string defaultText = text::wholeText(next);
  const std::string answer = console::askUntilAccepted(
      screen,
      [&] {
        screen.showLine("Enter first new point number >");
        screen.showLine("(default = " + defaultText + ")");
        screen.showLine("");
        return text::withoutBlanks(screen.askLine());
      },
      [&](const std::string& typed) { return refusal(file, typed, "That number is too high."); });
  if (!answer.empty()) next = roundedPointNumber(text::numericValue(answer));
}

PointSlot allocatePointNumber(console::Console& screen, CoordinateFile& file, std::int32_t& next,
                              std::span<const std::int32_t> baseline) {
  Allocation a{screen, file, next, baseline};
  for (;;) {
    if (chooseNumber(a) == Choice::overwrite || takeNumber(a)) return a.slot;
    askNextPointNumber(screen, file, next);
  }
}

void writeIntoSlot(CoordinateFile& file, const PointSlot& slot, const PointRecord& point) {
  if (slot.occupiedRecord >= 0) {
    writeRecord(file, slot.occupiedRecord, point);
  } else {
    writePoint(file, point);
  }
}

}  // namespace routegen
