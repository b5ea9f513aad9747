/*
 * Turns the bytes a terminal sends after an ESC into a two-code key. A reader adds one byte at a
 * time and asks sequenceComplete after each; the collected bytes then go to scanCodeOfSequence,
 * and its result to twoCodeKey. Nothing is kept between calls, and a sequence outside the tables
 * gives scanCode::unknown.
 */
#include "common/console/terminal_keys.hpp"

#include <cstdlib>

namespace console {

namespace {

int letterCode(char letter) {
  switch (letter) {
    case 'A': return scanCode::up;
    case 'B': return scanCode::down;
    case 'C': return scanCode::right;
    case 'D': return scanCode::left;
    case 'H': return scanCode::home;
    case 'F': return scanCode::end;
    default: return scanCode::unknown;
  }
}

int functionKeyOfLetter(char letter, char first) {
  // Five letters from first are taken: with first 'A', 'C' gives 59 + 2 = 61, the code of F3.
  if (letter < first || letter > first + 4) return scanCode::unknown;
  return scanCode::f1 + (letter - first);
}

int tildeCode(int number) {
  switch (number) {
    case 1: case 7: return scanCode::home;
    case 2: return scanCode::insert;
    case 3: return scanCode::del;
    case 4: case 8: return scanCode::end;
    case 5: return scanCode::pageUp;
    case 6: return scanCode::pageDown;
    case 23: return scanCode::f11;
    case 24: return scanCode::f12;
    default: break;
  }
  if (number >= 11 && number <= 15) return scanCode::f1 + (number - 11);
  // The numbers skip 16, so F6 starts again at 17: 17 gives 64 and 21 gives 68, f10.
  if (number >= 17 && number <= 21) return scanCode::f1 + 5 + (number - 17);
  return scanCode::unknown;
}

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7e; }

}  // namespace

bool sequenceComplete(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == 'O') return s.size() >= 2;
  if (s[0] != '[') return true;  // ESC and one other key: Alt and a key
  if (s.size() < 2) return false;
  // The second '[' lies in the final-byte range itself, so without this test "[[A" would end one
  // byte early.
  if (s[1] == '[') return s.size() >= 3;
  return isFinalByte(s.back()) && s.size() >= 2;
}

int scanCodeOfSequence(std::string_view s) {
  if (s.size() == 2 && s[0] == 'O') {
    if (s[1] >= 'P' && s[1] <= 'S') return functionKeyOfLetter(s[1], 'P');
    return letterCode(s[1]);
  }
  if (s.size() < 2 || s[0] != '[') return scanCode::unknown;
  if (s.size() == 3 && s[1] == '[') return functionKeyOfLetter(s[2], 'A');
  const char final = s.back();
  const std::string_view parameters = s.substr(1, s.size() - 2);
  // atoi stops at the ';', so "3;5" still gives 3, Delete; no digits give 0, which is unknown.
  if (final == '~') return tildeCode(std::atoi(std::string(parameters).c_str()));
  // "ESC [ 1 ; 5 A": a cursor key with a modifier.
  if (parameters.empty() || parameters.substr(0, 2) == "1;") return letterCode(final);
  return scanCode::unknown;
}

std::string twoCodeKey(int code) {
  std::string key(1, '\0');
  // Codes above 127, such as f11, turn negative where char is signed; compare them as unsigned
  // char.
  key += static_cast<char>(code);
  return key;
}

}  // namespace console
