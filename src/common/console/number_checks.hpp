// Checks of typed text shared by both programs and by the readers of their
// files: numeric values, plain numbers and letter case. Blank removal is
// text::withoutBlanks (common/text/plain_text.hpp).
#pragma once

#include <string>
#include <string_view>

namespace console {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Numeric value of a text: blanks at its start skipped, then the longest
// leading decimal number (sign, digits, at most one "."); 0 when there is none.
// "12abc" gives 12, "abc" gives 0.
double numericValue(std::string_view text);

// Plain number check for typed stations: digits, at most one ".", a "-" only
// first. The empty text passes.
bool isPlainNumber(std::string_view text);

// Upper and lower case of a text (ASCII letters only).
char upperOf(char c);
char lowerOf(char c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace console
