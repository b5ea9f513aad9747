/*
 * Checks that stakedStation reads the station from descriptions made of a station, a backslash, Rt
 * or Lt and an offset, and gives no value for the other texts tried.
 */
#include "roadplot/station_form.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StationForm, StakedDescriptionsGiveTheirStation) {
  struct Case {
    const char* description;
    std::optional<double> station;
  };
  // In -0-05.00 the sign covers the whole station, so it is -5.
  const Case cases[] = {
      {"12+34.56\\Rt5.00", 1234.56}, {"3+00.00\\Lt0.25", 300.0}, {"-0-05.00\\Rt0.00", -5.0},
      {"12+34.56\\Lt123.4", 1234.56},  // the file keeps 16 characters
      {"123456+78.90\\Rt1", 12345678.9}, {"1+00.00\\Rt", 100.0},
      {"START", std::nullopt},       {"PC 1", std::nullopt},     {"12+34.56", std::nullopt},
      {"12+34.56\\Up5.00", std::nullopt}, {"12+34.56\\Rt5.00 old", std::nullopt}, {"BM\\Rt5.00", std::nullopt},
  };
  for (const Case& c : cases) {
    auto station = roadplot::stakedStation(c.description);
    EXPECT_EQ(station.has_value(), c.station.has_value()) << c.description;
    // Compares values only when both exist; a mismatch in presence is already reported.
    if (station && c.station) {
      EXPECT_NEAR(*station, *c.station, 1e-9) << c.description;
    }
  }
}

}  // namespace
