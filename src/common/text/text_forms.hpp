// The six text forms through which every number shown or written passes.
// All are pure functions of their argument: no console, no files, no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/fixed_text.hpp"

namespace text {

// Standard number text of a whole number: "-" or one blank, then the digits.
// 0 gives " 0", 123 gives " 123", -45 gives "-45".
std::string numberText(std::int32_t value);

// Standard number text of a double: 16 significant digits, half up in
// magnitude; fixed notation while it fits, else exponent notation with "D".
// 1234.5 gives " 1234.5", 0.25 gives " .25", 1E16 gives " 1D+16".
std::string numberText(double value);

// Whole number in decimal with no blank: 123 gives "123", -45 gives "-45".
std::string wholeText(std::int64_t value);

// Compact decimal text: never an exponent below 1E16. 0.02 gives ".02".
std::string compactText(double value);

// Station text, hundreds "+" remainder: 1234.56 gives "12+34.56".
std::string stationText(double station);

// A station in the station text form read back: hundreds, "+" (or "-" after
// a leading "-"), two digits and an optional fraction. "12+34.56" is 1234.56,
// "-0-50.00" is -50, "12+34" is 1234; any other text gives nothing.
std::optional<double> stationFromText(std::string_view text);

// Comma station text of the TDS files: 1234.56 gives "12,34.56".
std::string commaStationText(double station);

// Angle text, degrees.minutes seconds and the fraction of a second:
// pi/2 gives "90.00000".
std::string angleText(double radians);

// Three-decimal text of the Roadline file: 12.3456 gives "12.346".
std::string threeDecimalText(double value);

// The station text and the whole-number text appended to a fixed buffer, for
// the per-point paths that build no string.
void appendStationText(FixedText& out, double station);
void appendWholeText(FixedText& out, std::int64_t value);

}  // namespace text
