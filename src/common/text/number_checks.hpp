// Checks of typed text shared by both programs and by the readers of their
// files: numeric values, plain numbers and letter case. Blank removal is
// text::withoutBlanks (common/text/plain_text.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Numeric value of a text: blanks at its start skipped, then the longest
// leading decimal number (sign, digits, at most one "."); 0 when there is none.
// "12abc" gives 12, "abc" gives 0.
double numericValue(std::string_view text);

// The numeric value of a text given one character at a time, for a text too
// long to hold (an item of a file that is one line of a gigabyte); the same
// double as numericValue of the whole text. It keeps a bounded form of the
// number: leading zeros dropped, an integer part cut after 400 digits (no
// double holds such a number), and after 800 significant digits only whether
// a digit other than 0 follows, which is all a correctly rounded conversion
// can still depend on.
class NumericValueReader {
 public:
  // False once the number has ended: the rest of the text is not part of it.
  bool add(char c);
  double value() const;

 private:
  void addDigit(char c);

  std::string sign_;
  std::string integer_;   // digits of the integer part, without leading zeros
  std::string fraction_;  // digits after the "."
  int significant_ = 0;   // digits kept from the first digit other than 0 on
  bool started_ = false;  // past the blanks before the number
  bool digits_ = false;
  bool point_ = false;
  bool tooLarge_ = false;  // the integer part is past 400 digits
  bool moreDigits_ = false;  // a digit other than 0 after the significant ones kept
  bool ended_ = false;
};

// Plain number check for typed stations: digits, at most one ".", a "-" only
// first. The empty text passes.
bool isPlainNumber(std::string_view text);

// A station as typed at a question: a plain number (above) or the station
// text the programs show ("12+34.56" is 1234.56, "-0-50.00" is -50). Nothing
// for an empty answer, any other text, or digits enough to overflow a double
// (such a station would place points nowhere and never step on).
std::optional<double> typedStation(std::string_view text);

// Upper and lower case of a text (ASCII letters only).
char upperOf(char c);
char lowerOf(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace text
