// The linear units a job's coordinates may be in, by their LandXML 1.2 names
// (metric first), with the short symbol a drawing writes after a length and
// the length of one unit in millimetres.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace text {

struct LinearUnit {
  std::string_view name;    // "meter"
  std::string_view symbol;  // "m"
  double millimetres;       // 1000
};

inline constexpr std::array<LinearUnit, 8> linearUnits{{
    {"meter", "m", 1000.0},
    {"millimeter", "mm", 1.0},
    {"centimeter", "cm", 10.0},
    {"kilometer", "km", 1000000.0},
    {"foot", "ft", 304.8},
    {"USSurveyFoot", "US ft", 1200000.0 / 3937.0},
    {"inch", "in", 25.4},
    {"mile", "mi", 1609344.0},
}};

// The names alone, for a command line's choice of unit.
inline constexpr std::array<std::string_view, linearUnits.size()> linearUnitNames = [] {
  std::array<std::string_view, linearUnits.size()> names{};
  for (std::size_t i = 0; i < linearUnits.size(); ++i) names[i] = linearUnits[i].name;
  return names;
}();

// The unit of that name; nullptr for a name that is none of them.
constexpr const LinearUnit* linearUnitNamed(std::string_view name) {
  for (const LinearUnit& unit : linearUnits) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

}  // namespace text
