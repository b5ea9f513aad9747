// Numbers as the tool writes them into files and messages.
#pragma once

#include <string>

namespace landxml {

// The shortest decimal text that reads back as the same double, never with an
// exponent (ROUTEGEN reads plain decimals only): 1000 gives "1000", 0.1 "0.1".
std::string exactText(double value);

// A fixed number of decimals: fixedText(0.00213, 4) gives "0.0021".
std::string fixedText(double value, int places);

// A station as "12+34.5678", with the given number of decimals (at least 1).
std::string stationTextWithPlaces(double station, int places);

}  // namespace landxml
