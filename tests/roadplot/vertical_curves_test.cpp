#include "roadplot/vertical_curves.hpp"

#include <gtest/gtest.h>

namespace {

using roadplot::Pvi;

// The example's profile worked by hand: +1.2 % to a crest at 5+00 (200 long),
// -0.6 % to a sag at 10+00 (160 long), +2/440 to the end.
TEST(ProfileDesign, GradesCurveEndsKValuesAndTurningPoints) {
  const roadplot::ProfileDesign d = roadplot::profileDesign({{0, 100, 0}, {500, 106, 200}, {1000, 103, 160}, {1440, 105, 0}});
  ASSERT_EQ(d.grades.size(), 3u);
  EXPECT_DOUBLE_EQ(d.grades[0].grade, 0.012);
  EXPECT_DOUBLE_EQ(d.grades[1].grade, -0.006);
  EXPECT_DOUBLE_EQ(d.grades[2].grade, 2.0 / 440);
  // The tangents between the curves: 0 to the BVC at 4+00, 6+00 to 9+20, 10+80 to the end.
  EXPECT_EQ(d.grades[0].tangentStart, 0);
  EXPECT_EQ(d.grades[0].tangentEnd, 400);
  EXPECT_EQ(d.grades[1].tangentStart, 600);
  EXPECT_EQ(d.grades[1].tangentEnd, 920);
  EXPECT_EQ(d.grades[2].tangentStart, 1080);
  EXPECT_EQ(d.grades[2].tangentEnd, 1440);

  ASSERT_EQ(d.curves.size(), 2u);
  const roadplot::VerticalCurve& crest = d.curves[0];
  EXPECT_DOUBLE_EQ(crest.bvc.station, 400);
  EXPECT_NEAR(crest.bvc.elevation, 104.8, 1e-12);
  EXPECT_DOUBLE_EQ(crest.evc.station, 600);
  EXPECT_NEAR(crest.evc.elevation, 105.4, 1e-12);
  EXPECT_EQ(crest.length, 200);
  ASSERT_TRUE(crest.k);
  EXPECT_NEAR(*crest.k, 200 / 1.8, 1e-9);  // a change of grade of 1.8 %
  ASSERT_TRUE(crest.turning);
  EXPECT_TRUE(crest.turning->high);
  // Zero grade where 0.012 - 0.018 x / 200 = 0: x = 133.33 from the BVC.
  EXPECT_NEAR(crest.turning->place.station, 400 + 400.0 / 3, 1e-9);
  EXPECT_NEAR(crest.turning->place.elevation, 104.8 + 0.012 * 400 / 3 - 0.018 / 400 * (400.0 / 3) * (400.0 / 3), 1e-9);

  const roadplot::VerticalCurve& sag = d.curves[1];
  EXPECT_NEAR(sag.evc.elevation, 103 + 80 * 2.0 / 440, 1e-12);
  const double change = 2.0 / 440 + 0.006;
  EXPECT_NEAR(*sag.k, 160 / (100 * change), 1e-9);
  ASSERT_TRUE(sag.turning);
  EXPECT_FALSE(sag.turning->high);
  const double x = 0.006 * 160 / change;
  EXPECT_NEAR(sag.turning->place.station, 920 + x, 1e-9);
  EXPECT_NEAR(sag.turning->place.elevation, 103.48 - 0.006 * x + change * x * x / 320, 1e-9);
}

TEST(ProfileDesign, CurvesWithoutATurningPointOrAChangeOfGrade) {
  struct Case {
    const char* what;
    std::vector<Pvi> profile;
    bool hasK, turns;
  };
  const std::vector<Case> cases = {
      {"both grades rising", {{0, 100, 0}, {200, 104, 100}, {400, 110, 0}}, true, false},
      {"both grades falling", {{0, 110, 0}, {200, 104, 100}, {400, 100, 0}}, true, false},
      {"no change of grade", {{0, 100, 0}, {200, 102, 100}, {400, 104, 0}}, false, false},
      {"from level into a fall: the high point at the BVC", {{0, 100, 0}, {200, 100, 100}, {400, 96, 0}}, true, true},
  };
  for (const Case& c : cases) {
    const roadplot::ProfileDesign d = roadplot::profileDesign(c.profile);
    ASSERT_EQ(d.curves.size(), 1u) << c.what;
    EXPECT_EQ(d.curves[0].k.has_value(), c.hasK) << c.what;
    EXPECT_EQ(d.curves[0].turning.has_value(), c.turns) << c.what;
  }
  const auto level = roadplot::profileDesign(cases[3].profile).curves[0].turning;
  EXPECT_EQ(level->place.station, 150);
  EXPECT_TRUE(level->high);

  // Two curves that meet leave no tangent between them; a PVI without a curve
  // is a plain angle point.
  const roadplot::ProfileDesign meeting =
      roadplot::profileDesign({{0, 100, 0}, {100, 102, 100}, {200, 101, 100}, {300, 103, 0}, {400, 102, 0}});
  EXPECT_EQ(meeting.curves.size(), 2u);
  EXPECT_EQ(meeting.grades[1].tangentStart, meeting.grades[1].tangentEnd);
  EXPECT_EQ(meeting.grades[3].tangentStart, 300);
}

}  // namespace
