/*
 * Turns bytes into printable tokens and back, using one table of named bytes for both directions
 * and a hex form for the rest. Because "<" itself is written as a token, each "<" in a visible
 * text begins one, and the way back needs no other escape.
 */
#include "support/visible_text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace testing_support {
namespace {

struct NamedByte {
  char byte;
  std::string_view token;
};

constexpr std::array<NamedByte, 4> namedBytes{{{'\f', "<FF>"}, {'\a', "<BEL>"}, {'\r', "<CR>"}, {'<', "<LT>"}}};

// Lower-case digits give -1 too, so "<x1b>" is refused while "<x1B>" is read.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the token at text[at] and the token's length.
std::pair<char, std::size_t> tokenAt(const std::string& text, std::size_t at) {
  const std::string_view rest = std::string_view(text).substr(at);
  for (const auto& named : namedBytes)
    if (rest.substr(0, named.token.size()) == named.token) return {named.byte, named.token.size()};
  // The size test comes first, since it guards the indexing up to rest[4]. "<x1B>" gives 1 * 16 +
  // 11 = 27.
  if (rest.size() >= 5 && rest[1] == 'x' && rest[4] == '>' && hexDigit(rest[2]) >= 0 && hexDigit(rest[3]) >= 0)
    return {static_cast<char>(hexDigit(rest[2]) * 16 + hexDigit(rest[3])), 5};
  throw std::runtime_error("\"<\" that begins no token at byte " + std::to_string(at) + ": " +
                           std::string(rest.substr(0, 8)));
}

}  // namespace

std::string visibleText(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto named = std::find_if(namedBytes.begin(), namedBytes.end(), [c](const auto& n) { return n.byte == c; });
    if (named != namedBytes.end()) {
      text += named->token;
    } else if (c == '\n' || (c >= ' ' && c <= '~')) {
      text += c;
    } else {
      char token[8];
      // The cast keeps a negative char from being widened with its sign: byte E9 prints as
      // "<xE9>", not "<xFFFFFFE9>", which would not fit the token.
      std::snprintf(token, sizeof token, "<x%02X>", static_cast<unsigned char>(c));
      text += token;
    }
  }
  return text;
}

std::string bytesOfVisibleText(const std::string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '<') {
      bytes += text[at++];
      continue;
    }
    const auto [byte, length] = tokenAt(text, at);
    bytes += byte;
    at += length;
  }
  return bytes;
}

}  // namespace testing_support
