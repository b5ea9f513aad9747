// Bytes as text a person can read and edit, exactly and both ways: the form in
// which the end-to-end cases keep a script and the screen it gives.
//
// Line feeds and printable ASCII stay as they are; a form feed (a cleared
// screen) is written <FF>, the bell <BEL>, a carriage return <CR>, a "<" <LT>,
// and any other byte <xHH> (two upper-case hex digits).
#pragma once

#include <string>

namespace testing_support {

std::string visibleText(const std::string& bytes);

// The bytes of a visible text; throws std::runtime_error at a "<" that begins
// no token.
std::string bytesOfVisibleText(const std::string& text);

}  // namespace testing_support
