#include "geosend/serial_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/console/stop.hpp"

namespace geosend {

namespace {

// How long a send may wait for the port to take its bytes before the port
// counts as failed (a port without flow control takes them at once).
constexpr double sendSeconds = 5.0;

int millisecondsUntil(Deadline deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WaitClock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left + 1, 60000));
}

class SerialPort : public SerialDevice {
 public:
  SerialPort(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~SerialPort() override { ::close(fd_); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  void send(std::string_view bytes) override {
    const Deadline deadline = deadlineAfter(sendSeconds);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
        throw console::fileFailure("Cannot write", name_, errno);
      } else if (waitFor(POLLOUT, deadline) == 0) {
        throw console::fileFailure("Cannot write", name_, ETIMEDOUT);
      }
    }
  }

  std::string takeReceived(std::size_t room) override {
    std::string bytes(std::min<std::size_t>(room, 4096), '\0');
    for (;;) {
      ssize_t n = ::read(fd_, bytes.data(), bytes.size());
      if (n >= 0) {
        // A tty in non-blocking raw mode reads 0 when nothing is waiting.
        bytes.resize(static_cast<std::size_t>(n));
        return bytes;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return {};
      throw console::fileFailure("Cannot read", name_, errno);
    }
  }

  void finishSending() override {
    const Deadline deadline = deadlineAfter(finishingSeconds(queuedBytes()));
    while (queuedBytes() > 0) {
      if (WaitClock::now() >= deadline) throw console::fileFailure("Cannot write", name_, ETIMEDOUT);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What the driver held is on its way: wait for the last bits to leave.
    while (::tcdrain(fd_) != 0) {
      if (errno != EINTR) throw console::fileFailure("Cannot write", name_, errno);
    }
  }

  bool awaitReceived(Deadline deadline) override {
    short events = waitFor(POLLIN, deadline);
    // A line that hung up never brings a byte again: report it rather than
    // poll on until the deadline.
    if ((events & POLLIN) == 0 && (events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      throw console::fileFailure("Cannot read", name_, EIO);
    }
    return events != 0;
  }

 private:
  // The bytes handed to the port that it has not sent yet (a
  // pseudo-terminal hands each byte on at once and holds none).
  int queuedBytes() {
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) throw console::fileFailure("Cannot write", name_, errno);
    return queued;
  }

  // Waits for the port to be ready in the given direction and returns what
  // it reported (a hang-up or an error among it); 0 at the deadline.
  short waitFor(short events, Deadline deadline) {
    for (;;) {
      pollfd entry{fd_, events, 0};
      int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
      if (ready > 0) return entry.revents;
      if (ready < 0 && errno != EINTR) throw console::fileFailure("Cannot read", name_, errno);
      if (WaitClock::now() >= deadline) return 0;
    }
  }

  int fd_;
  std::string name_;
};

console::Stop cannotOpen(const std::string& device, int error) {
  return console::Stop{console::exitError, false, false,
                       {"Cannot open serial port " + device + ": " + std::strerror(error)}};
}

// The instrument's line: 9600 bit/s, 8 data bits, no parity, 1 stop bit. The
// channel is raw in both directions - no echo, no line editing, no CR/LF
// translation, no signals from special characters - so every byte goes out
// and comes in exactly as it is. No RTS/CTS and no XON/XOFF flow control (the
// instrument uses neither, and XON/XOFF would swallow bytes 17 and 19); CLOCAL
// because the cable carries no usable modem lines and the port must neither
// wait for carrier nor hang up on it. Reads never block (VMIN 0, VTIME 0):
// the link polls for waiting characters itself.
// Returns 0, or the system's error number when the device refuses.
int setUpLine(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return errno;
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, B9600) != 0 || ::cfsetospeed(&settings, B9600) != 0) return errno;
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) return errno;
  // The receive buffer starts empty, as a freshly opened port's does.
  ::tcflush(fd, TCIFLUSH);
  return 0;
}

}  // namespace

std::string serialPortName() {
  const char* named = std::getenv("GEOSEND_PORT");
  return named != nullptr && *named != '\0' ? named : "/dev/ttyS0";
}

std::unique_ptr<SerialDevice> openSerialPort(const std::string& device) {
  // Non-blocking, so that neither the open nor a read waits for modem lines.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw cannotOpen(device, errno);
  if (int error = setUpLine(fd); error != 0) {
    ::close(fd);
    throw cannotOpen(device, error);
  }
  return std::make_unique<SerialPort>(fd, device);
}

}  // namespace geosend
