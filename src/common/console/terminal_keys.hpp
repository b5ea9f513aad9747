// Keys that a terminal sends as escape sequences, and the two-code keys they
// stand for: a zero character followed by the key's PC scan code.
//
// Sequences understood (what xterm, the Linux console and VT100/VT220
// terminals send), with any modifier parameters ("ESC [ 1 ; 5 A") ignored:
//   ESC [ A..D / ESC O A..D   cursor up, down, right, left
//   ESC [ H, ESC [ F, ESC O H, ESC O F   Home, End
//   ESC O P..S                F1..F4
//   ESC [ n ~                 1/7 Home, 2 Ins, 3 Del, 4/8 End, 5 PgUp, 6 PgDn,
//                             11..15 F1..F5, 17..21 F6..F10, 23 F11, 24 F12
//   ESC [ [ A..E              F1..F5 (Linux console)
#pragma once

#include <string>
#include <string_view>

namespace console {

namespace scanCode {
inline constexpr int home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79;
inline constexpr int down = 80, pageDown = 81, insert = 82, del = 83;
inline constexpr int f1 = 59, f10 = 68, f11 = 133, f12 = 134;
// Any other sequence: still a two-code key, so it matches no menu letter.
inline constexpr int unknown = 255;
}  // namespace scanCode

// The scan code of the sequence that followed an ESC (the ESC not included).
int scanCodeOfSequence(std::string_view sequence);

// The two-code key of a scan code: a zero character, then the code.
std::string twoCodeKey(int code);

// True when the bytes after an ESC form a whole sequence, so reading stops.
bool sequenceComplete(std::string_view sequence);

}  // namespace console
