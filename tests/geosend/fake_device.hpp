// A serial device in memory: what the instrument "sent" waits in a string
// and is handed out in batches; what the program sends is kept. It runs on a
// FakeClock: a wait with nothing to come moves the clock to its deadline, a
// byte scheduled for a later moment arrives when the clock gets there, and a
// babbling instrument takes a millisecond for every batch it sends.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "geosend/fake_clock.hpp"
#include "geosend/serial_device.hpp"

namespace geosend_testing {

class FakeDevice : public geosend::SerialDevice {
 public:
  // On a clock of its own, or on the one given (that of the program flow).
  explicit FakeDevice(std::string arriving = {}, std::size_t batch = 4096)
      : clock_(ownClock_), arriving_(std::move(arriving)), batch_(batch) {}
  explicit FakeDevice(FakeClock& clock) : clock_(clock), batch_(4096) {}

  FakeClock& clock() { return clock_; }

  void send(std::string_view bytes) override {
    sent.append(bytes);
    sends.push_back({clock_.elapsed(), std::string(bytes)});
    if (onSend) onSend(*this);
  }
  std::string takeReceived(std::size_t room) override {
    takeDue();
    if (babble) {
      arriving_ += babble;
      clock_.advance(0.001);
    }
    std::string batch = arriving_.substr(0, std::min({room, batch_, arriving_.size()}));
    arriving_.erase(0, batch.size());
    return batch;
  }
  bool awaitReceived(geosend::Deadline deadline) override {
    takeDue();
    if (babble || !arriving_.empty()) return true;
    if (!scheduled_.empty() && scheduled_.begin()->first <= secondsAt(deadline)) {
      clock_.advance(scheduled_.begin()->first - clock_.elapsed());
      takeDue();
      return true;
    }
    clock_.advanceTo(deadline);
    return false;
  }

  void finishSending() override {
    sentWhenFinishing = sent;
    if (stalled) throw console::Stop{console::exitError, false, false, {"Cannot write FAKE: the line stopped"}};
  }

  void arrive(const std::string& bytes) { arriving_ += bytes; }
  // The bytes arrive once the clock has passed so many seconds from now.
  void arriveAfter(double seconds, const std::string& bytes) { scheduled_[clock_.elapsed() + seconds] += bytes; }
  std::size_t left() const { return arriving_.size(); }

  std::string sent;
  // Each send with the clock's elapsed seconds then.
  struct Send {
    double time;
    std::string bytes;
  };
  std::vector<Send> sends;
  // When set, the instrument never stops sending this text.
  const char* babble = nullptr;
  // Called after every send, so that a test can answer it.
  std::function<void(FakeDevice&)> onSend;
  // What had been sent when the program waited for the port to send it all.
  std::optional<std::string> sentWhenFinishing;
  // A port whose line has stopped: it never gets its bytes out.
  bool stalled = false;

 private:
  static double secondsAt(geosend::Deadline moment) {
    return std::chrono::duration<double>(moment - geosend::Deadline{}).count();
  }
  void takeDue() {
    while (!scheduled_.empty() && scheduled_.begin()->first <= clock_.elapsed()) {
      arriving_ += scheduled_.begin()->second;
      scheduled_.erase(scheduled_.begin());
    }
  }

  FakeClock ownClock_;
  FakeClock& clock_;
  std::string arriving_;
  std::size_t batch_;
  std::map<double, std::string> scheduled_;  // elapsed seconds -> bytes arriving then
};

}  // namespace geosend_testing
