/*
 * Checks that quotedForMessage puts text in double quotes, ends it with three dots past forty
 * bytes and writes control bytes as \xHH.
 */
#include "common/text/message_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedForMessage, CutsLongTextAndShowsControlCharacters) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string forty(40, 'x');
  // The NUL case passes its length, 3, because a plain C string would end at its first NUL.
  const Case cases[] = {
      {"KERB", "\"KERB\""},
      {"", "\"\""},
      {forty, "\"" + forty + "\""},
      {forty + "y", "\"" + forty + "...\""},
      {std::string(5000000, 'z'), "\"" + std::string(40, 'z') + "...\""},
      {"\x1b[2J\x07", "\"\\x1B[2J\\x07\""},
      {std::string("\0" "1\0", 3), "\"\\x001\\x00\""},
      {"A\x7f\xc3\xa9", "\"A\\x7F\xc3\xa9\""},  // UTF-8 letters stay as they are
      {std::string(39, 'a') + "\xc3\xa9" "b", "\"" + std::string(39, 'a') + "...\""},  // nor cut in two
  };
  for (const Case& c : cases) EXPECT_EQ(text::quotedForMessage(c.text), c.shown);
}

}  // namespace
