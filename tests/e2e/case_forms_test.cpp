// The forms in which the end-to-end cases keep their files give back every
// byte: the listing of a coordinate file and the visible text of a screen or
// a script.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/coordinate_fixture.hpp"
#include "support/cr5_listing.hpp"
#include "support/visible_text.hpp"

namespace {

using testing_support::coordinateFileOfListing;
using testing_support::int32Bytes;
using testing_support::listingOfCoordinateFile;
using testing_support::recordBytes;

// Checks the converters in both directions: a listing is turned into coordinate file bytes and
// back, and raw bytes are turned into printable text and back. Results are compared as bytes, so
// NaN and negative zero count too. Malformed input must end in a std::runtime_error.
TEST(CaseForms, AListingReadsAsItSays) {
  const std::string listing =
      "# the header's lead is the test lead\nfirst 1\nlast 4\n"
      "1,1000,1000.5,,START\n2 x -1,0,0,,\"\"\n4,0.1,-0,7e22,\"a, \"\"b\"\" \"\n";
  const std::string expected = testing_support::fixtureHeaderLead() + int32Bytes(4) + int32Bytes(1) +
                               recordBytes({1, 1000, 1000.5, -9999, "START"}) + recordBytes({}) + recordBytes({}) +
                               recordBytes({4, 0.1, -0.0, 7e22, "a, \"b\" "});
  EXPECT_EQ(coordinateFileOfListing(listing), expected);
  EXPECT_EQ(coordinateFileOfListing(listingOfCoordinateFile(expected)), expected);
}

TEST(CaseForms, AListingGivesBackEveryByteOfAnyCoordinateFile) {
  std::string lead = "a lead with \"quotes\", \\ and \x01\xff";
  // Pads the lead with zero bytes to 30, so that the two point numbers after it begin at offset
  // 30.
  lead.resize(30, '\0');
  std::string odd = recordBytes({9, 1, 2, 3, "X"});
  // A record is 45 bytes, with its description in bytes 28 to 44. Byte 40 lies well past the
  // one-letter text, so these records can be listed only as raw bytes.
  odd[40] = 'z';  // a description field that no record line gives
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The last three bytes are too few for a record and become the tail. Their length is given
  // because the string would otherwise stop at the first zero byte.
  const std::string bytes = lead + int32Bytes(2147483647) + int32Bytes(-1) + recordBytes({1, 2.0 / 3, 1e-300, -9999, ""}) +
                            recordBytes({-2147483647 - 1, nan, inf, -inf, "sixteen chars..."}) + odd + odd + odd +
                            recordBytes({-1, 0, 0, -9999, " padded "}) + std::string("\x05\x00\x00", 3);
  const std::string listing = listingOfCoordinateFile(bytes);
  EXPECT_EQ(coordinateFileOfListing(listing), bytes) << listing;
  EXPECT_NE(listing.find("\n3 x raw "), std::string::npos) << listing;
  EXPECT_NE(listing.find("\ntail 050000\n"), std::string::npos) << listing;
}

TEST(CaseForms, ABadListingLineIsRefusedWithItsNumber) {
  const struct {
    const char* listing;
    const char* message;
  } cases[] = {
      {"first 1\n", "a listing names its first and its last point number"},
      {"first 1\nlast 1\n1,2,3\n", "line 3: a record has five fields"},
      {"first one\n", "line 1: bad first point number \"one\""},
      {"first 1\nlast 1\n\n1,0,0,,seventeen letters\n", "line 4: a description longer than 16 characters"},
      {"first 1\nlast 1\ntail 00\n1,0,0,,A\n", "line 4: nothing may follow the tail"},
      {"first 1\nlast 1\nraw 00\n", "line 3: a raw record has 45 bytes"},
  };
  for (const auto& c : cases) {
    try {
      coordinateFileOfListing(c.listing);
      ADD_FAILURE() << "taken: " << c.listing;
    } catch (const std::runtime_error& e) {
      // Only the start of the message is compared, so it may go on with further detail.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << c.listing;
    }
  }
}

TEST(CaseForms, VisibleTextShowsEveryControlByteAndGivesItBack) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string text = testing_support::visibleText(all);
  EXPECT_EQ(testing_support::bytesOfVisibleText(text), all);
  for (const char c : text) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << static_cast<int>(c);
  // A literal < is itself written as <LT>, which keeps it apart from the start of a named byte.
  EXPECT_EQ(testing_support::visibleText("\f\aA<B\r\n\x1b"), "<FF><BEL>A<LT>B<CR>\n<x1B>");
  EXPECT_THROW(testing_support::bytesOfVisibleText("a < b"), std::runtime_error);
  // Hex digits are accepted in upper case here, as visibleText writes them: <x1B>, not <x1b>.
  EXPECT_THROW(testing_support::bytesOfVisibleText("<x1b>"), std::runtime_error);
}

}  // namespace
