// The keys of the terminal, one at a time as a key wait returns them: read
// raw from a terminal on Linux (escape sequences taken whole), from the
// console's input records on Windows.
#pragma once

#include <optional>

#include "common/console/console.hpp"

namespace console {

// The next key pressed on the terminal on input: one character, or a zero
// character and the key's scan code for a cursor or function key. Nothing
// when input has ended.
std::optional<Key> readTerminalKey(int input);

// Drops the keys typed on the terminal on input and not read yet.
void discardTerminalKeys(int input);

// Waits up to the given milliseconds (0: only tests) for a key press on the
// terminal; true when one is waiting, which is left unread.
bool terminalKeyWaiting(int input, double milliseconds);

}  // namespace console
