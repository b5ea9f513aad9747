#include "routegen/coordinates/point_numbers.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/number_checks.hpp"
#include "common/text/text_forms.hpp"
#include "common/text/plain_text.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {
namespace {

constexpr double highestPointNumber = 2147483647.0;

// A number 50 or more beyond the last point needs the user's consent in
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
  return console::refusalOf(refusedPointNumber(file, answer, console::numericValue(answer), tooHigh));
}

// An accepted point number from a typed value already known to lie between
// the first point number and 2147483647: nearest, ties to even.
std::int32_t roundedPointNumber(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

void raiseLastPointNumber(CoordinateFile& file, std::int32_t number) {
  file.lastPointNumber = number;
  storeLastPointNumber(file);
}

bool isFree(CoordinateFile& file, std::int32_t number) { return readPoint(file, number).number == -1; }

// The occupied menu: true for "O" (overwrite), false for "S" (search).
bool chooseOverwrite(console::Console& screen, const std::string& text) {
  screen.soundBell();
  return console::waitForOneOf(screen, "OS", [&] {
           screen.clearScreen();
           screen.showLine("Point #" + text + " is occupied.");
           screen.showLine("");
           screen.showLine("O - Overwrite");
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
  return answer.empty() ? start : roundedPointNumber(console::numericValue(answer));
}

// Tries start, start + 1, ... up to the last point number and takes the first
// free one, or the number after the last point. Returns false when every
// number up to 2147483647 is taken: the next point number is then 2147483647,
// occupied, and the occupied menu comes back.
bool searchFreeNumber(Allocation& a, std::int32_t start) {
  console::Console& screen = a.screen;
  CoordinateFile& file = a.file;
  std::int32_t& next = a.next;
  screen.clearScreen();
  screen.showText("Searching ");
  for (std::int64_t candidate = start;; ++candidate) {
    if (candidate > INT32_MAX) {
      next = INT32_MAX;
      screen.clearScreen();
      return false;
    }
    auto number = static_cast<std::int32_t>(candidate);
    if (candidate > file.lastPointNumber) {
      raiseLastPointNumber(file, number);
    } else {
      screen.placeCursor(1, 11);
      screen.showText(text::wholeText(candidate));
      if (!isFree(file, number)) continue;
    }
    next = number;
    screen.clearScreen();
    return true;
  }
}

// Point # P is far beyond the end: true for "Y", false for "N".
bool proceedBeyondEnd(console::Console& screen, std::int32_t next, std::int32_t last) {
  return console::waitForOneOf(screen, "YN", [&] {
           screen.clearScreen();
           screen.soundBell();
           screen.showLine("Point #" + text::wholeText(next) + " is " + text::wholeText(std::int64_t{next} - last) +
                           " greater");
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

enum class Outcome { settled, beyondEnd };

// A number within the file or right after it: free, taken over, or searched.
Outcome settleWithinFile(Allocation& a) {
  CoordinateFile& file = a.file;
  std::int32_t& next = a.next;
  for (;;) {
    std::int64_t afterLast = std::int64_t{file.lastPointNumber} + 1;
    if (next > afterLast) return Outcome::beyondEnd;
    if (next == afterLast) {
      raiseLastPointNumber(file, next);
      return Outcome::settled;
    }
    const FoundPoint found = findPoint(file, next);
    if (found.point.number == -1) return Outcome::settled;
    if (chooseOverwrite(a.screen, text::wholeText(next))) {
      a.slot.occupiedRecord = found.record;
      return Outcome::settled;
    }
    std::int32_t start = next < INT32_MAX ? next + 1 : INT32_MAX;
    next = askSearchStart(a.screen, file, start);
    if (next <= file.lastPointNumber) {
      if (searchFreeNumber(a, next)) return Outcome::settled;
      continue;  // nothing free up to 2147483647: the occupied menu again
    }
    if (next > afterLast) return Outcome::beyondEnd;
    raiseLastPointNumber(file, next);
    return Outcome::settled;
  }
}

// A number beyond the file's end: taken, after consent when it is far.
bool settleBeyondEnd(Allocation& a) {
  CoordinateFile& file = a.file;
  std::int32_t next = a.next;
  bool near = next < std::int64_t{file.lastPointNumber} + farBeyondEnd;
  if (!near && !file.scanMode && !proceedBeyondEnd(a.screen, next, file.lastPointNumber)) return false;
  if (!file.scanMode) fillGap(file, next);
  raiseLastPointNumber(file, next);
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
  if (!answer.empty()) next = roundedPointNumber(console::numericValue(answer));
}

PointSlot allocatePointNumber(console::Console& screen, CoordinateFile& file, std::int32_t& next) {
  Allocation a{screen, file, next};
  for (;;) {
    if (settleWithinFile(a) == Outcome::settled) return a.slot;
    if (settleBeyondEnd(a)) return a.slot;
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
