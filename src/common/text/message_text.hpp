// A piece of a user's file quoted in a message: short enough for one line and
// safe for a terminal, whatever the file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr std::size_t quotedAtMost = 40;

// The text in double quotes, cut after 40 bytes with "..." after them, every
// control character (below 32, and 127) shown as \xHH.
std::string quotedForMessage(std::string_view text);

}  // namespace text
