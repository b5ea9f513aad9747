// Numbers in the shortest text that reads back to the same double: fixed
// notation when that takes at most 20 characters, else with an exponent
// ("1e-300"); -0.0 gives "-0". The common values of a coordinate file (a
// few decimals, at most 15 significant digits) are written the quick way,
// the others by std::to_chars; the text is the same either way.
#pragma once

#include <cstddef>

namespace cogo {

// Room enough for any number's text.
inline constexpr std::size_t numberTextRoom = 32;

// Writes the text at out, which has numberTextRoom bytes; the end of it.
char* writeShortestNumber(char* out, double value);

}  // namespace cogo
