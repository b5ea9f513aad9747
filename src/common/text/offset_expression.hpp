// Offset expressions: a chain of decimal numbers joined by "+", "-", "*" and
// "/", with an optional sign in front, so that a surveyor can type a lane
// width plus a shoulder ("3.65+1.2") instead of adding it up first.
#pragma once

#include <string_view>

namespace text {

struct OffsetValue {
  bool valid = false;
  double value = 0.0;  // meaningful only when valid
};

// Blanks are removed first; "*" and "/" bind before "+" and "-", operators of
// one rank apply left to right. A division by zero makes the text invalid, and
// so do a number of so many digits that it overflows a double and a value
// that overflows one ("1/" and 400 digits gives no usable distance either).
OffsetValue evaluateOffsetExpression(std::string_view text);

}  // namespace text
