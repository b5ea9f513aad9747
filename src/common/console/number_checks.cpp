// Numeric values, plain numbers and letter case of typed text.
#include "common/console/number_checks.hpp"

#include <cstdlib>

namespace console {

char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only accepted characters are copied here, so strtod never meets an exponent, hex digits or
  // "inf": "1e5" gives 1 and "0x10" gives 0.
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      // A second point ends the number: "1.2.3" gives 1.2.
      point = true;
    } else {
      break;
    }
    number += c;
  }
  // A sign or point without digits, such as "-.", counts as no number.
  if (!digits) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

bool isPlainNumber(std::string_view text) {
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) continue;
    // A leading "+" fails here, although numericValue reads it.
    if (c == '-' && i == 0) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    return false;
  }
  // No digit is required, so "-" and "." pass too, and numericValue gives 0 for both.
  return true;
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperOf(c);
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowerOf(c);
  return result;
}

}  // namespace console
