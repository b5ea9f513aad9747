// The link operations on a device in memory: how reply items are cut, and
// the limits that keep a silent or babbling instrument from hanging GEOSEND.
#include "geosend/link.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geosend/fake_device.hpp"

namespace {

using geosend::Link;
using geosend::LinkLimits;
using geosend_testing::FakeDevice;

// All the items in the bytes, up to the first that does not complete.
std::vector<std::string> itemsOf(const std::string& bytes) {
  FakeDevice device(bytes);
  Link link(device, device.clock());
  std::vector<std::string> items;
  while (auto item = link.readReplyItem()) items.push_back(*item);
  return items;
}

TEST(ReplyItem, IsCutAtCommaOrCarriageReturnWithLineFeedsDropped) {
  struct Case {
    std::string bytes;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"15=ROAD\r", {"15=ROAD"}},
      {"  15=A,  15=B\r", {"15=A", "15=B"}},
      {"15=A\r\n15=B\r\n\x04\r\n", {"15=A", "15=B", "\x04"}},
      {"15=A\r\n\r\n\r\n15=B\r", {"15=A", "15=B"}},  // empty CR LF lines never form items
      {"\r15=A\r", {"", "15=A"}},                     // a carriage return first is an empty item
      {"15=\nAB\r", {"15=AB"}},                       // a line feed inside is dropped
      {"15=A B,\r", {"15=A B", ""}},                  // blanks inside stay
      {"15=AB", {}},                                  // never completed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(itemsOf(c.bytes), c.items);
  }
}

TEST(ReplyItem, LongerThanTheLimitIsNoAnswer) {
  EXPECT_EQ(itemsOf(std::string(255, 'x') + "\r"), std::vector<std::string>{std::string(255, 'x')});
  EXPECT_TRUE(itemsOf(std::string(256, 'x') + "\r").empty());

  FakeDevice babbler;
  babbler.babble = "xxxxxxxxxxxxxxxxxxxx";
  Link link(babbler, babbler.clock());
  EXPECT_FALSE(link.readReplyItem().has_value());
}

TEST(ReplyItem, EndlessBlanksOrLineFeedsEndAtTheDeadline) {
  FakeDevice babbler;
  babbler.babble = " \n \n";
  Link link(babbler, babbler.clock(), LinkLimits{.itemSeconds = 0.05});
  EXPECT_FALSE(link.readReplyItem().has_value());
  // It gave up only once the deadline had passed.
  EXPECT_GE(babbler.clock().elapsed(), 0.05);
}

TEST(Link, SendLineEndsWithCarriageReturnOnly) {
  FakeDevice device;
  Link link(device, device.clock());
  link.sendLine("OIC\r");
  link.sendLine("LI=ROAD");
  link.sendLine("\x04");
  EXPECT_EQ(device.sent, "OIC\r\rLI=ROAD\r\x04\r");
}

TEST(Link, ReceiveBufferHoldsAtMostItsSize) {
  FakeDevice device(std::string(70000, 'x'));
  Link link(device, device.clock());
  EXPECT_EQ(link.waitingCount(), 60000u);
  EXPECT_EQ(device.left(), 10000u);
}

TEST(Link, DiscardWaitingTakesEverythingOrLeavesTheReply) {
  FakeDevice device("15=A\r\n\x04\r\n", 4);
  Link link(device, device.clock());
  std::string reply = "before";
  link.discardWaiting(reply);
  EXPECT_EQ(reply, "15=A\r\n\x04\r\n");
  EXPECT_EQ(link.waitingCount(), 0u);
  link.discardWaiting(reply);
  EXPECT_EQ(reply, "15=A\r\n\x04\r\n");
}

TEST(Link, DiscardingABabblerStopsAtItsLimit) {
  FakeDevice babbler;
  babbler.babble = "15=A\r";
  Link link(babbler, babbler.clock(), LinkLimits{.discardSeconds = 0.05});
  std::string reply;
  link.discardWaiting(reply);
  EXPECT_FALSE(reply.empty());
}

TEST(Link, ReadCharacterTakesOneAtATime) {
  FakeDevice device("@*");
  Link link(device, device.clock());
  EXPECT_EQ(link.readCharacter(), '@');
  EXPECT_EQ(link.waitingCount(), 1u);
  EXPECT_EQ(link.readCharacter(), '*');
  EXPECT_EQ(link.waitingCount(), 0u);
}

}  // namespace
