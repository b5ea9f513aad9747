// Keys from a raw terminal: bytes, and escape sequences taken whole.
#include "common/console/terminal_keyboard.hpp"

#include <poll.h>
#include <termios.h>

#include <cerrno>
#include <chrono>
#include <cmath>

#include "common/console/descriptor_io.hpp"
#include "common/console/terminal_keys.hpp"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char escape = 27;
// The bytes of one escape sequence arrive together; a lone Escape key is one
// after which nothing follows within this time.
constexpr double sequenceGapMilliseconds = 50.0;
constexpr std::size_t longestSequence = 16;

// Waits up to the given milliseconds for fd to have input waiting. True when
// it has; the input is left unread.
bool inputWaiting(int fd, double milliseconds) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::microseconds(std::llround((milliseconds > 0 ? milliseconds : 0) * 1000.0));
  for (;;) {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    long long left = micros > 0 ? (micros + 999) / 1000 : 0;
    struct pollfd entry {fd, POLLIN, 0};
    int ready = ::poll(&entry, 1, static_cast<int>(left));
    if (ready > 0) return true;  // input, end of input or an error: a read will not block
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || left == 0) return false;
    if (Clock::now() >= deadline) return false;
  }
}

// The key of the bytes after an ESC: a lone Escape when nothing follows in
// time, else the two-code key of the sequence.
std::optional<Key> keyAfterEscape(int input) {
  std::string sequence;
  while (sequence.size() < longestSequence && !sequenceComplete(sequence)) {
    if (!inputWaiting(input, sequenceGapMilliseconds)) break;
    char byte = 0;
    if (!readByte(input, byte)) return std::nullopt;
    sequence += byte;
  }
  if (sequence.empty()) return Key(1, escape);
  return twoCodeKey(scanCodeOfSequence(sequence));
}

}  // namespace

std::optional<Key> readTerminalKey(int input) {
  char byte = 0;
  if (!readByte(input, byte)) return std::nullopt;
  if (byte == escape) return keyAfterEscape(input);
  return Key(1, byte);
}

void discardTerminalKeys(int input) { ::tcflush(input, TCIFLUSH); }

bool terminalKeyWaiting(int input, double milliseconds) { return inputWaiting(input, milliseconds); }

}  // namespace console
