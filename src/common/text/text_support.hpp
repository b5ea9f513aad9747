// Small helpers shared by the text-form sources; not part of the interface.
#pragma once

#include <cmath>
#include <string>

namespace text {

// The text with every blank deleted, wherever it stands.
inline std::string withoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// What every form writes for a value that is not a finite number ("inf",
// "-inf", "nan"): such a value never comes from real stations or coordinates,
// but it must not crash a form or send it into an endless loop.
inline std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace text
