/*
 * Wraps reading, writing and sleeping so that callers get a plain result and need not look at
 * errno.
 */
#include "common/console/descriptor_io.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace console {

// May take fewer bytes than given, so the caller sends the rest; unlike readByte, it does not
// retry after a signal.
long writeSome(int fd, const char* bytes, std::size_t size) {
  const auto written = ::write(fd, bytes, static_cast<unsigned>(size));
  return written < 0 ? -errno : static_cast<long>(written);
}

bool readByte(int fd, char& byte) {
  for (;;) {
    auto got = ::read(fd, &byte, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

void sleepSeconds(double seconds) {
  // The negated test also returns for NaN.
  if (!(seconds > 0)) return;
  std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                std::chrono::microseconds(std::llround(seconds * 1e6)));
}

}  // namespace console
