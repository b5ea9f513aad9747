// A serial device in memory: what the instrument "sent" waits in a string
// and is handed out in batches; what the program sends is kept. It never
// waits: when nothing is left, a wait ends at once as if its deadline passed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/console/stop.hpp"
#include "geosend/serial_device.hpp"

namespace geosend_testing {

class FakeDevice : public geosend::SerialDevice {
 public:
  explicit FakeDevice(std::string arriving = {}, std::size_t batch = 4096)
      : arriving_(std::move(arriving)), batch_(batch) {}

  void send(std::string_view bytes) override {
    sent.append(bytes);
    if (onSend) onSend(*this);
  }
  std::string takeReceived(std::size_t room) override {
    if (babble) arriving_ += babble;
    std::string batch = arriving_.substr(0, std::min({room, batch_, arriving_.size()}));
    arriving_.erase(0, batch.size());
    return batch;
  }
  bool awaitReceived(geosend::Deadline deadline) override {
    if (babble) return true;
    if (!arriving_.empty()) return true;
    (void)deadline;
    return false;
  }

  void finishSending() override {
    sentWhenFinishing = sent;
    if (stalled) throw console::Stop{console::exitError, false, false, {"Cannot write FAKE: the line stopped"}};
  }

  void arrive(const std::string& bytes) { arriving_ += bytes; }
  std::size_t left() const { return arriving_.size(); }

  std::string sent;
  // When set, the instrument never stops sending this text.
  const char* babble = nullptr;
  // Called after every send, so that a test can answer it.
  std::function<void(FakeDevice&)> onSend;
  // What had been sent when the program waited for the port to send it all.
  std::optional<std::string> sentWhenFinishing;
  // A port whose line has stopped: it never gets its bytes out.
  bool stalled = false;

 private:
  std::string arriving_;
  std::size_t batch_;
};

}  // namespace geosend_testing
