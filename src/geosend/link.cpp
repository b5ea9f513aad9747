/*
 * Buffers what the instrument sends in one string with a read position, and cuts reply items out
 * of it. Taking characters only moves the position; the next count drops the taken part and
 * refills from the device. Each take therefore follows a count that found something waiting.
 */
#include "geosend/link.hpp"

namespace geosend {

void Link::sendLine(std::string_view text) {
  std::string line(text);
  line += '\r';
  device_.send(line);
}

void Link::takeFromDevice() {
  if (position_ > 0) {
    received_.erase(0, position_);
    position_ = 0;
  }
  while (received_.size() < limits_.receiveBuffer) {
    std::string batch = device_.takeReceived(limits_.receiveBuffer - received_.size());
    if (batch.empty()) return;
    received_ += batch;
  }
}

std::size_t Link::waitingCount() {
  takeFromDevice();
  return received_.size() - position_;
}

std::string Link::takeAllWaiting() {
  std::string batch = received_.substr(position_);
  position_ = received_.size();
  return batch;
}

void Link::discardWaiting(std::string& reply) {
  const Deadline end = deadlineAfter(clock_, limits_.discardSeconds);
  while (waitingCount() > 0) {
    reply = takeAllWaiting();
    // Tested after a batch is taken, so even a limit of zero empties the buffer once.
    if (clock_.now() >= end) break;
  }
}

bool Link::nextCharacter(char& c, Deadline deadline) {
  // The deadline holds even while characters keep coming.
  if (clock_.now() >= deadline) return false;
  while (waitingCount() == 0) {
    if (!device_.awaitReceived(deadline)) return false;
  }
  c = received_[position_++];
  return true;
}

std::optional<std::string> Link::readReplyItem() {
  return readReplyItem(deadlineAfter(clock_, limits_.itemSeconds));
}

std::optional<std::string> Link::readReplyItem(Deadline deadline) {
  std::string item;
  bool begun = false;           // a character other than a blank has been taken
  bool afterLineFeed = false;   // the character before was a dropped line feed
  char c = 0;
  while (nextCharacter(c, deadline)) {
    if (c == '\n') {
      afterLineFeed = true;
      continue;
    }
    // After "A\r" has ended an item, "\n\rB," gives "B"; without this drop the second carriage
    // return would end an empty item in between.
    if (c == '\r' && afterLineFeed) {
      afterLineFeed = false;
      continue;
    }
    afterLineFeed = false;
    if (c == ',' || c == '\r') return item;
    if (c == ' ' && !begun) continue;
    begun = true;
    item += c;
    // With the limit at 255 the 256th character gives up, and the characters read so far stay
    // consumed.
    if (item.size() > limits_.itemLength) return std::nullopt;
  }
  return std::nullopt;
}

char Link::readCharacter() {
  if (waitingCount() == 0) return '\0';
  return received_[position_++];
}

}  // namespace geosend
