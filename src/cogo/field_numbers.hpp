// The numbers of a point line's fields, read as cli::parseNumber and
// cli::parseWholeNumber read them (the same double for every text), the
// common forms the quick way: a sign, at most 18 digits and a decimal point
// ("5000.731", "-12") make a whole number divided by an exact power of ten,
// rounded once. Every other form goes to the general reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cogo {

// A finite number (no blanks around it), or none.
std::optional<double> fieldNumber(std::string_view text);

// A whole number from low to high (no blanks around it), or none.
std::optional<std::int64_t> fieldWholeNumber(std::string_view text, std::int64_t low, std::int64_t high);

}  // namespace cogo
