// Offset expressions: a chain of decimal numbers joined by "+", "-", "*" and
// "/", with an optional sign in front, so that a surveyor can type a lane
// width plus a shoulder ("3.65+1.2") instead of adding it up first.
#pragma once

#include <string_view>

namespace console {

struct OffsetValue {
  bool valid = false;
  double value = 0.0;  // meaningful only when valid
};

// Blanks are removed first; "*" and "/" bind before "+" and "-", operators of
// one rank apply left to right; a division by zero makes the text invalid.
OffsetValue evaluateOffsetExpression(std::string_view text);

}  // namespace console
