// The screens of staking: a stored point's line, an odd station out of range,
// and a curve the offset cannot reach.
#include "routegen/exports/staking_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_console.hpp"

namespace routegen {
namespace {

TEST(ScreenReport, EachMessageWithItsBellAndKeyWait) {
  struct Case {
    double station;
    std::string message;
  } cases[] = {{990, "9+90.00 is out of range."}, {1100.01, "11+00.01 is out of range."},
               {99999, "999+99.00 is out of range."}};
  for (const auto& c : cases) {
    testing_support::FakeConsole screen("k");
    ScreenReport(screen).stationOutOfRange(c.station);
    EXPECT_EQ(screen.transcript(), "\a\f" + c.message + "\n\nPress any key to continue.\n");
    EXPECT_FALSE(screen.inputLeft());  // the key was taken
  }

  testing_support::FakeConsole screen("k");
  BaselineElement curve;
  curve.kind = ElementKind::curve;
  curve.radiusEntry = -5;
  curve.curve = {400, 400, 100, 1};
  ScreenReport(screen).offsetPastRadiusPoint(curve, -450);
  EXPECT_EQ(screen.transcript(),
            "\a\fOffset 450.00 to the left lies beyond the radius point\n"
            "of the curve with RP -5 (radius 400.00).\n\nPress any key to continue.\n");

  testing_support::FakeConsole lines;
  ScreenReport(lines).pointStored("12  1+00.00\\Rt5.00");
  EXPECT_EQ(lines.transcript(), "12  1+00.00\\Rt5.00\n");
}

}  // namespace
}  // namespace routegen
