#include "common/console/descriptor_io.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace console {

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    auto written = ::write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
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
  if (!(seconds > 0)) return;
  std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                std::chrono::microseconds(std::llround(seconds * 1e6)));
}

}  // namespace console
