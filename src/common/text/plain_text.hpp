// Plain helpers below every text form and every reader of typed text: the
// value of pi, blank removal, a test for digits, and the text of a value that
// is no number.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace text {

inline constexpr double pi = 3.141592653589793;


// The text with every blank (code 32) deleted, wherever it stands; tabs stay.
inline std::string withoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// True when every character is a digit 0-9 (also for the empty text).
inline bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What every form writes for a value that is not a finite number ("inf",
// "-inf", "nan"): such a value never comes from real stations or coordinates,
// but it must not crash a form or send it into an endless loop.
inline std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace text
