/*
 * Cuts the raw bytes first and escapes what is left, so escapes can make the result longer than
 * the limit.
 */
#include "common/text/message_text.hpp"

#include <algorithm>

namespace text {

std::string quotedForMessage(std::string_view text) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  // A two-byte character at offsets 39 and 40 lowers this from 40 to 39.
  std::size_t shown = std::min(text.size(), quotedAtMost);
  // Not in the middle of a UTF-8 character.
  while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80) --shown;
  std::string out = "\"";
  for (char c : text.substr(0, shown)) {
    // As a signed char, a UTF-8 byte would be negative and get escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += hexDigits[byte >> 4];
      out += hexDigits[byte & 0xf];
    } else {
      out += c;
    }
  }
  if (text.size() > quotedAtMost) out += "...";
  return out + '"';
}

}  // namespace text
