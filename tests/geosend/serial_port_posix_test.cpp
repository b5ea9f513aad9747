// The real serial port on a pseudo-terminal: before GEOSEND ends it waits
// for the port to send everything, and a line that has gone is a failed
// write, never an upload reported complete.
#include "geosend/serial_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "common/console/stop.hpp"

namespace {

// The instrument's end of a fresh pseudo-terminal, and the device GEOSEND opens.
struct Line {
  Line() {
    instrument = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (instrument >= 0 && ::grantpt(instrument) == 0 && ::unlockpt(instrument) == 0) device = ::ptsname(instrument);
  }
  ~Line() {
    if (instrument >= 0) ::close(instrument);
  }
  std::string received() {
    std::string bytes;
    char buffer[256];
    pollfd entry{instrument, POLLIN, 0};
    while (::poll(&entry, 1, 200) > 0) {
      const ssize_t got = ::read(instrument, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }
  int instrument = -1;
  std::string device;
};

TEST(SerialPort, FinishesSendingOnlyOnALineThatTakesTheBytes) {
  Line line;
  ASSERT_FALSE(line.device.empty());
  auto port = geosend::openSerialPort(line.device);
  port->send("15=PT1\r\x04\r");
  port->finishSending();
  EXPECT_EQ(line.received(), "15=PT1\r\x04\r");

  // The instrument goes away with the last line still unread.
  port->send("15=PT2\r\x04\r");
  ::close(line.instrument);
  line.instrument = -1;
  try {
    port->finishSending();
    ADD_FAILURE() << "the lost line went unnoticed";
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    EXPECT_EQ(stop.lines, std::vector<std::string>{"Cannot write " + line.device + ": Input/output error"});
  }
}

}  // namespace
