// What the consoles show, held back and written in large pieces, so that a
// long run costs a few writes instead of one per shown line.
//
// The held bytes are written out before every key wait and line question, at
// every end of the program (a normal end, a fatal stop, a signal that ends
// it) and, in terminal mode, after the next thing shown once they have
// waited a little while, so that the lines of a long run keep appearing.
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace console {

// The bytes themselves, in storage that a signal handler can reach.
struct HeldOutput {
  static constexpr std::size_t capacity = 1 << 16;
  int fd = 1;
  volatile std::sig_atomic_t length = 0;         // bytes held
  volatile std::sig_atomic_t written = 0;        // of them, already handed to the system
  volatile std::sig_atomic_t writing = 0;        // a write of them is under way
  volatile std::sig_atomic_t endingSignal = 0;   // a signal that came during that write
  char bytes[capacity];
};

// The clock the hold time is measured on: the system's monotonic clock, or a
// test's.
using HoldClock = std::function<std::chrono::steady_clock::time_point()>;

class ScreenOutput {
 public:
  // Output goes to fd. Held bytes wait for a flush or for the buffer to
  // fill; with a hold time, also for flushWhenOld once they are that old.
  explicit ScreenOutput(int fd, std::chrono::milliseconds holdTime = std::chrono::milliseconds(0),
                        HoldClock clock = std::chrono::steady_clock::now);
  // Writes out what is still held; a failure there is no longer reported.
  ~ScreenOutput();
  ScreenOutput(const ScreenOutput&) = delete;
  ScreenOutput& operator=(const ScreenOutput&) = delete;

  void add(std::string_view bytes) {
    // The common case, bytes that fit behind others already held, inline:
    // every staked point's line comes this way.
    if (bytes.empty()) return;
    HeldOutput& held = *held_;
    const auto length = static_cast<std::size_t>(held.length);
    if (length == 0 || bytes.size() > HeldOutput::capacity - length) return addAtStartOrEnd(bytes);
    std::memcpy(held.bytes + length, bytes.data(), bytes.size());
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes are in place before the handler counts them
    held.length = static_cast<std::sig_atomic_t>(length + bytes.size());
  }
  void add(char byte) { add(std::string_view(&byte, 1)); }

  // Flushes when the oldest byte held has waited the hold time.
  void flushWhenOld();

  // Writes out everything held. The first time the screen cannot be written
  // (a full disk, a closed pipe) this ends the program (console::Stop
  // "Cannot write standard output: reason", status 1); from then on the
  // output goes to standard error, so that the stop's lines can still be
  // read, and a failure there is ignored.
  void flush();

 private:
  // The first bytes held (the hold time starts), or bytes that do not fit.
  void addAtStartOrEnd(std::string_view bytes);
  int writeHeld();

  std::unique_ptr<HeldOutput> held_;
  std::chrono::steady_clock::duration holdTime_;
  HoldClock clock_;
  std::chrono::steady_clock::time_point heldSince_;
  bool failed_ = false;
};

// For the handler that ends the program on a signal; async-signal-safe.
// Writes out the screen bytes still held and returns true. While a write of
// them is under way it only notes the signal and returns false: that write
// ends the program (endAfterSignal) as soon as it returns, so that no byte
// is written twice.
bool writeHeldOutputAtSignal(int signal);

}  // namespace console
