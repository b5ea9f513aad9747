#include "common/console/descriptor_io.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace console {

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(double milliseconds) {
  return Clock::now() + std::chrono::microseconds(std::llround(milliseconds * 1000.0));
}
}  // namespace

long writeSome(int fd, const char* bytes, std::size_t size) {
  const ssize_t written = ::write(fd, bytes, size);
  return written < 0 ? -errno : static_cast<long>(written);
}

bool readByte(int fd, char& byte) {
  for (;;) {
    ssize_t got = ::read(fd, &byte, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

bool inputWaiting(int fd, double milliseconds) {
  const Clock::time_point deadline = deadlineAfter(milliseconds > 0 ? milliseconds : 0);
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

void sleepSeconds(double seconds) {
  if (!(seconds > 0)) return;
  std::this_thread::sleep_until(deadlineAfter(seconds * 1000.0));
}

}  // namespace console
