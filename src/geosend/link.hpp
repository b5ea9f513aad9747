// The link operations over the serial channel to the instrument: send a line,
// count and take received characters, and read the instrument's reply items.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "geosend/clock.hpp"
#include "geosend/serial_device.hpp"

namespace geosend {

// How long the link waits for what the instrument sends, and how much it
// keeps, so that a silent or babbling instrument never hangs the program or
// fills its memory.
struct LinkLimits {
  // Received characters kept until the program takes them; more are left to
  // the device (whose own buffer then overflows, as a port's buffer does).
  std::size_t receiveBuffer = 60000;
  // A reply item must be complete this long after it is asked for.
  double itemSeconds = 5.0;
  // A reply item longer than this is not an answer of the instrument.
  std::size_t itemLength = 255;
  // The whole directory listing must have arrived this long after its first item.
  double listingSeconds = 60.0;
  // Discarding stops after this long even when characters keep coming.
  double discardSeconds = 2.0;
};

class Link {
 public:
  // The link's deadlines are read on the clock, which must be the one the
  // device waits on.
  Link(SerialDevice& device, Clock& clock, LinkLimits limits = {})
      : device_(device), clock_(clock), limits_(limits) {}

  // The text followed by one carriage return (13); no line feed.
  void sendLine(std::string_view text);

  // Waits until the port has sent everything (see SerialDevice).
  void finishSending() { device_.finishSending(); }

  // Received characters waiting to be taken.
  std::size_t waitingCount();

  // Takes every waiting character, batch by batch while more keep arriving,
  // and leaves the last batch taken in reply; reply stays as it was when
  // nothing is waiting.
  void discardWaiting(std::string& reply);

  // The next reply item: blanks in front skipped, the text up to the next
  // comma or carriage return (which is consumed), line feeds dropped and a
  // carriage return directly after a dropped line feed dropped too.
  // Nothing when the item is not complete by the deadline (by default the
  // item limit from now) or grows past the item length limit.
  std::optional<std::string> readReplyItem();
  std::optional<std::string> readReplyItem(Deadline deadline);

  // One received character; only called while one is waiting.
  char readCharacter();

  const LinkLimits& limits() const { return limits_; }
  Clock& clock() { return clock_; }

 private:
  void takeFromDevice();
  bool nextCharacter(char& c, Deadline deadline);
  std::string takeAllWaiting();

  SerialDevice& device_;
  Clock& clock_;
  LinkLimits limits_;
  std::string received_;      // the receive buffer
  std::size_t position_ = 0;  // characters of received_ already taken
};

}  // namespace geosend
