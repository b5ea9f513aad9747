#include "common/console/screen_output.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_mode.hpp"

namespace console {

namespace {

constexpr int standardError = 2;

// The screen output that a signal ending the program must still write out.
// A signal handler can reach nothing but static storage, so this is, beside
// the saved terminal settings, the console's one other piece of process-wide
// state; it lives only here.
std::atomic<HeldOutput*>& heldAtEnd() {
  static std::atomic<HeldOutput*> held{nullptr};
  return held;
}

void fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

// Forgets the held bytes. The length goes first, so that a signal handler
// coming in between finds nothing left to write rather than all of it again.
void forget(HeldOutput& held) {
  held.length = 0;
  fence();
  held.written = 0;
}

}  // namespace

ScreenOutput::ScreenOutput(int fd, std::chrono::milliseconds holdTime, HoldClock clock)
    : held_(std::make_unique<HeldOutput>()), holdTime_(holdTime), clock_(std::move(clock)) {
  held_->fd = fd;
  heldAtEnd().store(held_.get());
}

ScreenOutput::~ScreenOutput() {
  writeHeld();
  HeldOutput* self = held_.get();
  heldAtEnd().compare_exchange_strong(self, nullptr);
}

void ScreenOutput::addAtStartOrEnd(std::string_view bytes) {
  HeldOutput& held = *held_;
  if (held.length == 0 && !bytes.empty() && holdTime_.count() > 0) heldSince_ = clock_();
  while (!bytes.empty()) {
    if (static_cast<std::size_t>(held.length) == HeldOutput::capacity) flush();
    const std::size_t part = std::min(HeldOutput::capacity - held.length, bytes.size());
    std::memcpy(held.bytes + held.length, bytes.data(), part);
    fence();  // the bytes are in place before the handler can count them
    held.length = held.length + static_cast<std::sig_atomic_t>(part);
    bytes.remove_prefix(part);
  }
}

void ScreenOutput::flushWhenOld() {
  if (held_->length == 0 || holdTime_.count() == 0) return;
  if (clock_() - heldSince_ >= holdTime_) flush();
}

void ScreenOutput::flush() {
  if (held_->length == 0) return;
  const int error = writeHeld();
  if (error == 0) return;
  forget(*held_);
  if (failed_) return;
  failed_ = true;
  held_->fd = standardError;
  throw fileFailure("Cannot write", "standard output", error);
}

// Returns 0, or the system's error number when the output takes no more.
int ScreenOutput::writeHeld() {
  HeldOutput& held = *held_;
  held.writing = 1;
  fence();
  int error = 0;
  while (error == 0 && held.written < held.length && held.endingSignal == 0) {
    const long taken = writeSome(held.fd, held.bytes + held.written,
                                 static_cast<std::size_t>(held.length - held.written));
    if (taken > 0) {
      held.written = held.written + static_cast<std::sig_atomic_t>(taken);
    } else if (taken != -EINTR) {
      error = taken == 0 ? EIO : static_cast<int>(-taken);
    }
  }
  if (error == 0 && held.endingSignal == 0) forget(held);
  fence();
  held.writing = 0;
  fence();
  if (held.endingSignal != 0) endAfterSignal(held.endingSignal);
  return error;
}

bool writeHeldOutputAtSignal(int signal) {
  HeldOutput* held = heldAtEnd().load();
  if (held == nullptr) return true;
  if (held->writing != 0) {
    held->endingSignal = signal;
    return false;
  }
  while (held->written < held->length) {
    const long taken = writeSome(held->fd, held->bytes + held->written,
                                 static_cast<std::size_t>(held->length - held->written));
    if (taken <= 0) break;
    held->written = held->written + static_cast<std::sig_atomic_t>(taken);
  }
  return true;
}

}  // namespace console
