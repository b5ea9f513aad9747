// The faults of a baseline as ROUTEGEN's screens and as the tools' reasons.
#include "routegen/shell/alignment_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace routegen {
namespace {

TEST(AlignmentScreens, EachFaultItsScreenAndItsReason) {
  // The screen lines and the one-line reason come from the same fault. For the reason, the empty
  // line is dropped, the padding in front of a line is removed and the rest is joined with single
  // spaces: " 2  -3   4" follows the heading after one space, just as "-2  -6  -4" does. The
  // unused point loses its sign, -7 becoming 7, while the radius point of a curve keeps it.
  struct Case {
    AlignmentFault fault;
    bool bell;
    std::vector<std::string> lines;
    std::string reason;
  } cases[] = {
      {UnusedBaselinePoint{-7}, true, {"ERROR!", "", " 7 is an unused point."}, "ERROR! 7 is an unused point."},
      {RadiiDoNotMatch{2, -3, 4}, false, {"Radii do not match>", " 2  -3   4"}, "Radii do not match> 2  -3   4"},
      {RadiiDoNotMatch{-2, -6, -4}, false, {"Radii do not match>", "-2  -6  -4"}, "Radii do not match> -2  -6  -4"},
      {CurveWithoutPt{-3}, false, {"Curve with RP -3 has no PT."}, "Curve with RP -3 has no PT."},
      {RadiusPointFirst{}, false, {"Baseline cannot begin with a radius point."},
       "Baseline cannot begin with a radius point."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const console::Stop stop = alignmentStop(AlignmentError{c.fault});
    EXPECT_EQ(stop.status, console::exitError);
    EXPECT_TRUE(stop.clearScreen);
    EXPECT_EQ(stop.bell, c.bell);
    EXPECT_EQ(stop.lines, c.lines);
    EXPECT_EQ(alignmentReason(AlignmentError{c.fault}), c.reason);
  }
}

}  // namespace
}  // namespace routegen
