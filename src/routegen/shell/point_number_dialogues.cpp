#include "routegen/shell/point_number_dialogues.hpp"

#include <cmath>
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

// Why a typed point number cannot start the numbering, or the empty text when
// it lies between the first point number and 2147483647.
std::string refusedPointNumber(std::int32_t firstPointNumber, const std::string& answer, double value,
                               const char* tooHigh) {
  if (value >= firstPointNumber && value <= highestPointNumber) return {};
  if (value > highestPointNumber) return tooHigh;
  if (value == 0 && answer != "0") return answer + " is not a valid point number.";
  return "File begins with point #" + text::wholeText(firstPointNumber) + ".";
}

// The judgement of a typed point number: an empty answer keeps the default.
std::optional<std::string> refusal(std::int32_t firstPointNumber, const std::string& answer, const char* tooHigh) {
  if (answer.empty()) return std::nullopt;
  return console::refusalOf(refusedPointNumber(firstPointNumber, answer, text::numericValue(answer), tooHigh));
}

// An accepted point number from a typed value already known to lie between
// the first point number and 2147483647: nearest, ties to even.
std::int32_t roundedPointNumber(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// "Enter first new point number >", the answer or the default.
std::int32_t askFirstNewPointNumber(console::Console& screen, std::int32_t firstPointNumber, std::int32_t next) {
  const std::string defaultText = text::wholeText(next);
  const std::string answer = console::askUntilAccepted(
      screen,
      [&] {
        screen.showLine("Enter first new point number >");
        screen.showLine("(default = " + defaultText + ")");
        screen.showLine("");
        return text::withoutBlanks(screen.askLine());
      },
      [&](const std::string& typed) { return refusal(firstPointNumber, typed, "That number is too high."); });
  return answer.empty() ? next : roundedPointNumber(text::numericValue(answer));
}

}  // namespace

void askNextPointNumber(console::Console& screen, const CoordinateFile& file, std::int32_t& next) {
  next = askFirstNewPointNumber(screen, file.firstPointNumber(), next);
}

// The occupied menu: "O" (overwrite) or "S" (search); a baseline point is
// offered the search alone.
bool PointNumberDialogues::overwriteOccupied(std::int32_t number, bool baselinePoint) {
  screen_.soundBell();
  return console::waitForOneOf(screen_, baselinePoint ? "S" : "OS", [&] {
           screen_.clearScreen();
           screen_.showLine("Point #" + text::wholeText(number) + " is occupied.");
           if (baselinePoint) screen_.showLine("It is a baseline point and cannot be overwritten.");
           screen_.showLine("");
           if (!baselinePoint) screen_.showLine("O - Overwrite");
           screen_.showLine("S - Search");
           screen_.showLine("");
           screen_.showLine("Pick menu item.");
         }) == 'O';
}

// "Enter first point number in search >": an empty line keeps the default.
std::int32_t PointNumberDialogues::searchStart(std::int32_t start, std::int32_t firstPointNumber) {
  const std::string answer = console::askUntilAccepted(
      screen_,
      [&] {
        screen_.showLine("Enter first point number in search >");
        screen_.showLine("(default = " + text::wholeText(start) + ")");
        return screen_.askLine();
      },
      [&](const std::string& typed) { return refusal(firstPointNumber, typed, "That point number is too high."); });
  return answer.empty() ? start : roundedPointNumber(text::numericValue(answer));
}

// "Searching " and each number tried in its place after it.
void PointNumberDialogues::searchBegins() {
  screen_.clearScreen();
  screen_.showText("Searching ");
}

void PointNumberDialogues::searchTries(std::int32_t number) {
  screen_.placeCursor(1, 11);
  screen_.showText(text::wholeText(number));
}

void PointNumberDialogues::searchEnds() { screen_.clearScreen(); }

// Point # P is far beyond the end: "Y" or "N".
bool PointNumberDialogues::proceedBeyondEnd(std::int32_t number, std::int64_t beyond) {
  return console::waitForOneOf(screen_, "YN", [&] {
           screen_.clearScreen();
           screen_.soundBell();
           screen_.showLine("Point #" + text::wholeText(number) + " is " + text::wholeText(beyond) + " greater");
           screen_.showLine("than end of file.");
           screen_.showLine("");
           screen_.showLine("Do you wish to proceed? (Y/N)");
         }) == 'Y';
}

std::int32_t PointNumberDialogues::nextPointNumber(std::int32_t next, std::int32_t firstPointNumber) {
  return askFirstNewPointNumber(screen_, firstPointNumber, next);
}

}  // namespace routegen
