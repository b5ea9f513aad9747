// Number checks, the file-name check and the message line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/console/dialogue.hpp"
#include "common/files/file_names.hpp"
#include "common/text/number_checks.hpp"
#include "common/text/plain_text.hpp"
#include "support/fake_console.hpp"

namespace {

using files::checkFileName;

TEST(NumberChecks, NumericValueTakesTheLeadingDecimalNumber) {
  struct Case { std::string text; double value; };
  const std::vector<Case> cases = {
      {"12abc", 12},   {"abc", 0},     {"", 0},          {"   -3.5x", -3.5}, {"+7", 7},
      {".5", 0.5},     {"5.", 5},      {"-", 0},         {"-.", 0},         {"1.2.3", 1.2},
      {"12+34.56", 12}, {" 1 000", 1}, {"1e3", 1},       {"\t5", 0},        {"0.1", 0.1},
  };
  for (const Case& c : cases) EXPECT_EQ(text::numericValue(c.text), c.value) << '"' << c.text << '"';
}

// The exact decimal digits of x, in fixed notation.
std::string exactDigits(long double x) {
  std::vector<char> text(6000);
  std::snprintf(text.data(), text.size(), "%.1200Lf", x);
  std::string digits = text.data();
  while (digits.back() == '0') digits.pop_back();
  return digits;
}

// Numbers of thousands of digits keep the value a correctly rounded reading
// of all their digits gives (std::strtod here): the point halfway between two
// doubles, and just above it by a digit far out; huge, tiny and zero values.
TEST(NumberChecks, NumericValueOfThousandsOfDigitsIsThatOfAllOfThem) {
  std::vector<std::string> texts = {std::string(5000, '9'), "-" + std::string(5000, '9') + ".5",
                                    "-" + std::string(5000, '0') + "5", "-0." + std::string(5000, '0'),
                                    "0." + std::string(5000, '0') + "7", "  +00012.50000" + std::string(3000, '0') + "x"};
  int roundedDown = 0;
  for (const double below : {1.0, 0.1, 123456.789, 1e300, std::numeric_limits<double>::max() / 2,
                             std::numeric_limits<double>::denorm_min(), 3 * std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min()}) {
    const long double halfway = (static_cast<long double>(below) + std::nextafter(below, 2 * below)) / 2;
    const std::string digits = exactDigits(halfway);
    texts.push_back(digits);
    texts.push_back(digits + std::string(3000, '0') + "1");
    texts.push_back("-" + digits + std::string(3000, '0') + "1" + std::string(2000, '7'));
    // Below a double whose last bit is 0 the halfway point rounds down, and
    // the far digit takes it up: the last digit counts.
    if (std::strtod(digits.c_str(), nullptr) == below) ++roundedDown;
  }
  EXPECT_GE(roundedDown, 3);
  for (const std::string& text : texts) {
    const double whole = std::strtod(text.c_str(), nullptr);
    const double value = text::numericValue(text);
    EXPECT_EQ(std::memcmp(&value, &whole, sizeof value), 0) << text.substr(0, 20) << ": " << value << " against " << whole;
  }
}

TEST(NumberChecks, PlainNumberCheck) {
  for (const char* good : {"", "-12.5", ".5", "-", ".", "-.", "1000", "12."}) {
    EXPECT_TRUE(text::isPlainNumber(good)) << good;
  }
  for (const char* bad : {"12.5.1", "5-", "1e3", "+5", "1 000", "12+34.56", "--1"}) {
    EXPECT_FALSE(text::isPlainNumber(bad)) << bad;
  }
}

TEST(NumberChecks, BlankRemovalAndCase) {
  EXPECT_EQ(text::withoutBlanks(" 1 2 3 "), "123");
  EXPECT_EQ(text::withoutBlanks("a\tb"), "a\tb");
  EXPECT_EQ(text::upperCase("road.pl5/x"), "ROAD.PL5/X");
  EXPECT_EQ(text::lowerCase("ROAD.PL5"), "road.pl5");
}

TEST(FileNameCheck, TableOfNames) {
  struct Case { std::string name; bool ok; int dot; };
  const std::vector<Case> cases = {
      {"ROADWORKS.CR5", false, 0}, {"ROADWORK.CR5", true, 9}, {"ROAD.CR55", false, 0},
      {"ROAD.C.R", false, 0},      {".CR5", false, 0},        {"ROADWORKS", false, 0},
      {"ROADWORK", true, 0},       {"C:/SURVEY/JOBS/ROAD.CR5", true, 20},
      {"ABCDEFGH.IJK", true, 9},   {"ABCDEFGHI.JK", false, 0}, {"ABCDEFGH.IJKL", false, 0},
      {"ABCDEFG.IJKL", false, 0},  {"jobs/", true, 0},         {"", true, 0},
      {"A B*?:.C", true, 7},       {"C:ROADWORK", false, 0},   {"C:ROAD.CR5", true, 7},
      {"ROAD.", true, 5},          {"dir.x/ROAD", true, 0},    {"a/b/.X", false, 0},
  };
  for (const Case& c : cases) {
    files::FileNameCheck result = checkFileName(c.name);
    EXPECT_EQ(result.ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(result.dotPosition, c.dot) << c.name;
    }
  }
}

TEST(MessageLine, ShownOnceWithBellThenEmptied) {
  testing_support::FakeConsole screen("k");
  std::string message = "Bad file name";
  console::showMessageLine(screen, message);
  console::showMessageLine(screen, message);
  EXPECT_TRUE(message.empty());
  std::string quiet = "Note";
  console::showMessageLine(screen, quiet, false);
  console::touchAnyKey(screen);
  EXPECT_EQ(screen.transcript(), "\aBad file name\n\nNote\n\nTouch any key to continue.\n");
  EXPECT_FALSE(screen.inputLeft());
}

// Type-ahead is dropped once the continue line is on the screen, right before
// the key wait; the key itself is discarded.
TEST(AnyKey, DropsWhatWasTypedAheadOnceTheLineIsShown) {
  for (auto wait : {console::pressAnyKey, console::touchAnyKey}) {
    testing_support::FakeConsole screen("k");
    wait(screen);
    EXPECT_EQ(screen.discardedAt(), std::vector<std::size_t>{screen.transcript().size()});
    EXPECT_FALSE(screen.inputLeft());
  }
}

// The key wait shows its screen before every key and takes only the letters
// asked for, in either case; a key of two codes is none of them.
TEST(WaitForOneOf, ShowsTheScreenUntilALetterAskedFor) {
  testing_support::FakeConsole screen(std::string("x\0Yn", 4));
  EXPECT_EQ(console::waitForOneOf(screen, "YN", [&] { screen.showLine("Y/N?"); }), 'Y');
  EXPECT_EQ(screen.transcript(), "Y/N?\nY/N?\nY/N?\n");
  EXPECT_EQ(console::waitForOneOf(screen, "YN", [] {}), 'N');
  EXPECT_FALSE(screen.inputLeft());
}

// The question loop in each of its layouts: the refusal shown above the next
// asking, cleared or not, with the bell before or after the clear, or none.
TEST(AskUntilAccepted, RefusalsAboveTheNextAskingInEachLayout) {
  struct Case {
    const char* name;
    console::QuestionLayout layout;
    const char* transcript;
  };
  const std::vector<Case> cases = {
      {"cleared, bell", {true, true, false}, "\fQ?\nbad\n\f\aNo.\n\nQ?\n\n\fQ?\nok\n"},
      {"bell before the clear", {true, true, true}, "\fQ?\nbad\n\a\fNo.\n\nQ?\n\n\fQ?\nok\n"},
      {"no bell", {true, false, false}, "\fQ?\nbad\n\fNo.\n\nQ?\n\n\fQ?\nok\n"},
      {"not cleared", {false, true, false}, "Q?\nbad\n\aNo.\n\nQ?\n\nQ?\nok\n"},
  };
  for (const auto& c : cases) {
    testing_support::FakeConsole screen("bad\n\nok\n");
    const std::string answer = console::askUntilAccepted(
        screen,
        [&] {
          screen.showLine("Q?");
          return screen.askLine("", true);
        },
        [](const std::string& typed) -> std::optional<std::string> {
          if (typed == "ok") return std::nullopt;
          return typed == "bad" ? "No." : "";  // an empty answer: asked again without a message
        },
        c.layout);
    EXPECT_EQ(answer, "ok") << c.name;
    EXPECT_EQ(screen.transcript(), c.transcript) << c.name;
  }
}

}  // namespace
