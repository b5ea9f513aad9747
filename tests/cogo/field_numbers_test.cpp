#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cogo/field_numbers.hpp"
#include "common/cli/arguments.hpp"

namespace {

std::optional<std::uint64_t> bitsOf(std::optional<double> value) {
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*value);
}

// The quick reading of a field's number must give the general reading's
// double, to the bit, or the same refusal: for 15 to 19 digits (where the
// quick way changes its arithmetic, and where it gives up), exact middles
// between two doubles (2^53 + 1), leading zeros, signs, the forms it leaves
// to the general reading, and a seeded sweep of decimals of every length.
TEST(FieldNumbers, TheQuickReadingGivesTheGeneralReadingsDouble) {
  std::vector<std::string> texts = {"0",    "-0",    "0.000",  "-0.0",   "5000.731", "19999.587300000001",
                                    "007",  "+5",    "5.",     ".5",     "-",        "",
                                    "1e3",  "1E-3",  "0x10",   "inf",    "nan",      "1.5.2",
                                    "--1",  "- 1",   "12a",    "9007199254740993",   "9007199254740992.5",
                                    "123456789012345", "1234567890123456", "12345678901234567",
                                    "123456789012345678", "1234567890123456789", "999999999999999999",
                                    "0.000000000000000001", "4503599627370496.5", "1" + std::string(400, '0')};
  std::uint64_t state = 20261225;  // a fixed seed: the same texts every run
  const auto next = [&state] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int i = 0; i < 300000; ++i) {
    const int digits = 1 + static_cast<int>(next() >> 59) % 20;
    std::string text = next() % 4 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + (next() >> 60) % 10);
    const auto point = static_cast<std::size_t>(next() >> 40) % (text.size() + 1);
    if (point > (text.starts_with('-') ? 1u : 0u) && point < text.size()) text.insert(point, ".");
    texts.push_back(text);
  }
  int differing = 0;
  for (const std::string& text : texts) {
    if (bitsOf(cogo::fieldNumber(text)) != bitsOf(cli::parseNumber(text)) && ++differing <= 5) {
      ADD_FAILURE() << "\"" << text << "\"";
    }
    for (const auto& [low, high] : {std::pair<std::int64_t, std::int64_t>{1, INT32_MAX}, {INT64_MIN, INT64_MAX}}) {
      if (cogo::fieldWholeNumber(text, low, high) != cli::parseWholeNumber(text, low, high) && ++differing <= 5) {
        ADD_FAILURE() << "whole number \"" << text << "\"";
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
