// The six text forms, digit for digit, from the tables and edge cases that
// the TDS files, the Roadline file and the screen messages depend on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/text/text_forms.hpp"

namespace {

constexpr double kPi = 3.141592653589793;

struct Case {
  double value;
  std::string expected;
};

template <typename Form>
void checkTable(const std::vector<Case>& table, Form form) {
  for (const Case& c : table) {
    EXPECT_EQ(form(c.value), c.expected) << "value " << std::hexfloat << c.value;
  }
}

TEST(TextForms, NumberTextOfWholeNumbers) {
  EXPECT_EQ(text::numberText(std::int32_t{0}), " 0");
  EXPECT_EQ(text::numberText(std::int32_t{123}), " 123");
  EXPECT_EQ(text::numberText(std::int32_t{-45}), "-45");
  EXPECT_EQ(text::numberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(text::wholeText(123), "123");
  EXPECT_EQ(text::wholeText(-45), "-45");
}

TEST(TextForms, NumberTextOfDoubles) {
  checkTable(
      {
          {1234.5, " 1234.5"},
          {-0.25, "-.25"},
          {0.25, " .25"},
          {0.001, " .001"},
          {100, " 100"},
          {1.0 / 3.0, " .3333333333333333"},
          {1E15, " 1000000000000000"},
          {1E16, " 1D+16"},
          {12345678901234567.0, " 1.234567890123457D+16"},
          {1.5E-16, " 1.5D-16"},
          {0.07, " 7.000000000000001D-02"},
          {0.0, " 0"},
          {-0.0, " 0"},
          // The exact value, not a 17-digit rounding, decides the 16th digit.
          {326.27519005210985, " 326.2751900521098"},
          {1000000000000000.5, " 1000000000000001"},
          // A carry through every digit moves the exponent.
          {9.99999999999999999, " 10"},
          {-1E100, "-1D+100"},
          {1E-300, " 1D-300"},
          {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      },
      [](double v) { return text::numberText(v); });
}

TEST(TextForms, CompactText) {
  checkTable(
      {
          {0.0, "0"},
          {-0.0, "0"},
          {1.5, "1.5"},
          {-2.25, "-2.25"},
          {0.25, ".25"},
          {1234.5678, "1234.5678"},
          {0.02, ".02"},
          {-0.02, "-.02"},
          {0.07, ".07"},
          {0.0001, ".0001"},
          {0.0123456789, ".0123456789"},
          {0.1, ".1"},
          {0.1000001, ".1000001"},
          {0.10000001, ".10000001"},
          {1E-17, "0"},
          {1E-06, ".000001"},
          {0.015, ".015"},
          {0.045, ".045"},
          {1E16, "1D+16"},
          // Grades and rates times 100 as the TDS files write them.
          {0.07 * 100, "7.000000000000001"},
          {0.01 * 100, "1"},
          {-0.015 * 100, "-1.5"},
          {0.0005 * 100, ".05"},
          // Arc length of a quarter circle of radius 300.
          {300 * kPi / 2, "471.238898038469"},
      },
      [](double v) { return text::compactText(v); });
}

TEST(TextForms, StationText) {
  checkTable(
      {
          {1234.56, "12+34.56"},
          {123456.78, "1234+56.78"},
          {12.34, "0+12.34"},
          {5, "0+05.00"},
          {0, "0+00.00"},
          {99.999, "1+00.00"},
          {-12.34, "-0-12.34"},
          {-1234.56, "-12-34.56"},
          {-0.004, "0-00.00"},
          {0.004, "0+00.00"},
          {-0.5, "-0-00.50"},
          {99.995, "1+00.00"},
          {99.994, "0+99.99"},
          // The product rounded once from long double, not first to double.
          {1234.565, "12+34.57"},
          // Past the 32-bit range of hundredths every digit is still written.
          {30000000, "300000+00.00"},
          {-1E17, "-1000000000000000-00.00"},
      },
      [](double v) { return text::stationText(v); });
}

// The station text worked out the slow way: the product in long double
// (exact) rounded once by the library, printed with at least five digits.
std::string stationTextByLongDouble(double station) {
  const long double hundredths = std::nearbyintl(static_cast<long double>(station) * 100.0L);
  char digits[400];
  std::snprintf(digits, sizeof digits, "%05.0Lf", std::fabs(hundredths));
  const std::string d = digits;
  const std::size_t n = d.size();
  return (hundredths < 0 ? "-" : "") + d.substr(0, n - 4) + (station < 0 ? "-" : "+") + d.substr(n - 4, 2) + "." +
         d.substr(n - 2);
}

// Staked stations (whole hundredths, halves of a hundredth, stations stepped
// by awkward intervals) and doubles of every size, around the size where the
// integer rounding hands over to the long double one included.
TEST(TextForms, StationTextRoundsTheExactProductOnceForEveryDouble) {
  std::mt19937_64 random(20261226);
  std::vector<double> stations = {0.005, 0.015, 0.025, 1234.565, 0.125, 0.375, -0.125, -0.005, 0x1p50, -0x1p50,
                                  std::nextafter(0x1p50, 0.0), 0x1p-9, 0x1p-10, 5e-324, -5e-324, 1e300};
  for (int i = 0; i < 100000; ++i) {
    const double hundredths = static_cast<double>(random() % 100000000);
    stations.push_back(hundredths / 100);
    stations.push_back((hundredths + 0.5) / 100);
    stations.push_back(-(hundredths / 100));
    stations.push_back(static_cast<double>(random() % 200000) * 0.29);
    // Any bit pattern of a finite double below 2^60 in size.
    const double any = std::bit_cast<double>(random() & 0x7fffffffffffffffULL);
    if (std::isfinite(any) && std::fabs(any) < 0x1p60) stations.push_back(i % 2 == 0 ? any : -any);
  }
  for (double s : stations) ASSERT_EQ(text::stationText(s), stationTextByLongDouble(s)) << std::hexfloat << s;
}

TEST(TextForms, CommaStationText) {
  checkTable(
      {
          {1234.56, "12,34.56"},
          {123.45, "1,23.45"},
          {1234, "12,34"},
          {10250, "102,50"},
          {12.5, "0,12.5"},
          {5, "0,5"},
          {0.05, "0,.05"},
          {0, "0,0"},
          {-1234.56, "-12,-34.56"},
          {-12.5, "-0,-12.5"},
          {1200, "12,00"},
          {100, "1,00"},
          {1000, "10,00"},
          {-50, "-0,-50"},
      },
      [](double v) { return text::commaStationText(v); });
}

TEST(TextForms, AngleText) {
  checkTable(
      {
          {0, "0.00000"},
          {kPi / 2, "90.00000"},
          {kPi, "180.00000"},
          {-kPi / 2, "270.00000"},
          {2 * kPi, "0.00000"},
          {3 * kPi, "180.00000"},
          // 45 degrees 30 minutes 15.12 seconds.
          {(45 + 30 / 60.0 + 15.12 / 3600) * kPi / 180, "45.30151199999999903412"},
      },
      [](double v) { return text::angleText(v); });
  // A hair short of 90 degrees: the seconds are not rounded up to 90.00000.
  EXPECT_EQ(text::angleText(kPi / 2 - 1E-14), "89.59599999999979024778");
  // A huge angle comes back into one turn instead of looping without end.
  EXPECT_LT(std::stod(text::angleText(1E300)), 360.0);
}

TEST(TextForms, ThreeDecimalText) {
  checkTable(
      {
          {12.3456, "12.346"},
          {5.1234, "5.123"},
          {1234, "1234.000"},
          {0.9996, "1.000"},
          {-2.5, "-2.500"},
          {-0.0001, "-0.000"},
          {1250, "1250.000"},
          {0.5, "0.500"},
          {-120.25, "-120.250"},
          {50, "50.000"},
          {-50, "-50.000"},
          // Long double sum rounded once, ties to even.
          {0.0195, "0.020"},
          {0.0005, "0.000"},
          // Past 2147483647 the whole part keeps all its digits.
          {2147483648.25, "2147483648.250"},
          {1E20, "100000000000000000000.000"},
      },
      [](double v) { return text::threeDecimalText(v); });
}

TEST(TextForms, NonFiniteValuesGiveAWordNotACrash) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(text::numberText(inf), " inf");
  EXPECT_EQ(text::numberText(-inf), "-inf");
  EXPECT_EQ(text::compactText(nan), "nan");
  EXPECT_EQ(text::stationText(-inf), "-inf");
  EXPECT_EQ(text::commaStationText(inf), "inf");
  EXPECT_EQ(text::angleText(nan), "nan");
  EXPECT_EQ(text::threeDecimalText(inf), "inf");
}

TEST(TextForms, StationTextReadsBackAsTheSameStation) {
  for (double s : {0.0, 5.0, 1234.56, 99999.99, -5.0, -1234.5, -0.5, 0.01, 12345678.9}) {
    const auto read = text::stationFromText(text::stationText(s));
    ASSERT_TRUE(read) << text::stationText(s);
    EXPECT_EQ(text::stationText(*read), text::stationText(s));
  }
  // The same double as the plain decimal, not hundreds times 100 plus a remainder.
  EXPECT_EQ(text::stationFromText("12+34.56"), 1234.56);
  EXPECT_EQ(text::stationFromText("12+34"), 1234.0);
  EXPECT_EQ(text::stationFromText("12+34."), 1234.0);
  EXPECT_EQ(text::stationFromText("-0-50.00"), -50.0);
  EXPECT_EQ(text::stationFromText("1234+56.78"), 123456.78);
  for (const char* bad : {"", "+34.56", "12+3", "12+34,56", "12-34.56", "-12+34.56", "1a+34.56", "12+34.5x", "1234.56",
                          "12+34.5.6", " 12+34.56", "12 +34.56", "1000,5"}) {
    EXPECT_FALSE(text::stationFromText(bad)) << bad;
  }
  EXPECT_FALSE(text::stationFromText(std::string(400, '9') + "+00.00"));
}

}  // namespace
