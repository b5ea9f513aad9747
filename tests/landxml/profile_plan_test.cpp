// The design profile as a PVI file: the entries carried, the vertical curves
// a PVI file cannot hold, ROUTEGEN's own profile check and the coverage of
// the road.
#include "landxml/profile_plan.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "common/cli/tool.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/landxml_fixture.hpp"

namespace {

using namespace landxml;

ProfilePlan planWith(const std::string& entries, const ProfileReach* reach = nullptr) {
  XmlSource source("road.xml", landxml_test::document(landxml_test::line("1 1", "2 2"), landxml_test::profile(entries)));
  const Design design = readDesign(source);
  const DesignProfile& profile = design.alignments.at(0).profiles.at(0);
  return reach ? planProfile(profile, "road.xml", *reach) : planProfile(profile, "road.xml");
}

std::vector<PviEntry> planOf(const std::string& entries) { return planWith(entries).entries; }

std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12f", value);
  return text;
}

// The elevation of the profile ROUTEGEN computes from the entries (grades and
// symmetric parabolas), worked out here.
double parabolicProfile(const std::vector<PviEntry>& e, double s) {
  for (std::size_t k = 1; k + 1 < e.size(); ++k) {
    double g1 = (e[k].elevation - e[k - 1].elevation) / (e[k].station - e[k - 1].station);
    double g2 = (e[k + 1].elevation - e[k].elevation) / (e[k + 1].station - e[k].station);
    double x = s - (e[k].station - e[k].curveLength / 2);
    if (x >= 0 && x <= e[k].curveLength) return e[k - 1].elevation + g1 * (s - e[k - 1].station) + (g2 - g1) * x * x / (2 * e[k].curveLength);
  }
  for (std::size_t k = 1; k < e.size(); ++k) {
    if (s <= e[k].station) return e[k - 1].elevation + (e[k].elevation - e[k - 1].elevation) * (s - e[k - 1].station) / (e[k].station - e[k - 1].station);
  }
  return e.back().elevation;
}

// A circular vertical curve of radius r tangent to grades g1 and g2 at the
// PVI (s0, z0): its elevation at s, on the grades beyond it.
double circularCurve(double s0, double z0, double g1, double g2, double r, double s) {
  double a1 = std::atan(g1), a2 = std::atan(g2), t = r * std::tan(std::abs(a2 - a1) / 2);
  double sa = s0 - t * std::cos(a1), za = z0 - t * std::sin(a1), sb = s0 + t * std::cos(a2);
  if (s <= sa || s >= sb) return z0 + (s < s0 ? g1 : g2) * (s - s0);
  double up = a2 > a1 ? 1 : -1;
  double cs = sa - up * r * std::sin(a1), cz = za + up * r * std::cos(a1);
  return cz - up * std::sqrt(r * r - (s - cs) * (s - cs));
}

TEST(ProfilePlan, CarriesPvisAndParaCurvesInOrder) {
  std::vector<PviEntry> entries = planOf("<PVI>1000 50</PVI><ParaCurve length=\"80\">1180 53.6</ParaCurve><PVI>1357 51</PVI>");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].station, 1180);
  EXPECT_EQ(entries[1].elevation, 53.6);
  EXPECT_EQ(entries[1].curveLength, 80);
  EXPECT_EQ(entries[2].curveLength, 0);
}

TEST(ProfilePlan, RefusesWhatAPviFileCannotHoldOrRoutegenWouldStopAt) {
  std::string many;
  for (int i = 0; i < 200; ++i) many += "<PVI>" + std::to_string(1000 + i) + " 50</PVI>";
  struct Case {
    std::string entries;
    std::string reason;
    long line;
  };
  const std::vector<Case> cases = {
      {"<PVI>1000 50</PVI><CircCurve length=\"50\" radius=\"2000\">1100 52</CircCurve><PVI>1200 50</PVI>",
       "CircCurve at 11+00.00: the parabola of its length lies up to 149.960 mm from the circular curve (more than 1 mm); "
       "a PVI file holds only parabolas", 9},
      {"<PVI>1000 50</PVI><UnsymParaCurve lengthIn=\"20\" lengthOut=\"40\">1100 52</UnsymParaCurve><PVI>1200 50</PVI>",
       "UnsymParaCurve at 11+00.00: a PVI file holds only symmetric vertical curves (ParaCurve, CircCurve) and PVIs", 9},
      {"<PVI>1000 50</PVI><ParaCurve>1100 52</ParaCurve>", "ParaCurve at 11+00.00: it has no length", 9},
      {many, "ProfAlign Design has 200 entries; a PVI file holds at most 199", 9},
      {"<PVI>1000 50</PVI><ParaCurve length=\"120\">1100 52</ParaCurve><ParaCurve length=\"100\">1200 50</ParaCurve>"
       "<PVI>1300 50</PVI>",
       "ProfAlign Design: Vertical curves are crossing between 11+00.00 and 12+00.00.", 9},
      {"<PVI>1000 50</PVI>", "ProfAlign Design: PVI file must have at least two entries.", 9},
      {"<PVI>1100 50</PVI><PVI>1000 50</PVI>", "ProfAlign Design: PVI stations 10+00.00 and 11+00.00 are out of order.", 9},
  };
  for (const Case& c : cases) {
    try {
      planOf(c.entries);
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const cli::Failure& failure) {
      EXPECT_EQ(failure.reason, c.reason);
      EXPECT_EQ(failure.line, c.line) << c.reason;
    }
  }
}

// Warnings tell the profile's station and the road's apart, however close.
TEST(ProfilePlan, CoverageGapsWithTheDigitsThatTellTheStationsApart) {
  std::vector<PviEntry> entries = {{2103.7219, 50, 0}, {2500, 51, 0}};
  EXPECT_TRUE(coverageGaps(entries, 2103.7219, 2500).empty());
  EXPECT_EQ(coverageGaps(entries, 2103.72, 2500.00008),
            (std::vector<std::string>{"the profile begins at 21+03.722, after the alignment's start at 21+03.720",
                                      "the profile ends at 25+00.0000, before the alignment's end at 25+00.0001"}));
  EXPECT_EQ(coverageGaps(entries, 999, 2600),
            (std::vector<std::string>{"the profile begins at 21+03.72, after the alignment's start at 9+99.00",
                                      "the profile ends at 25+00.00, before the alignment's end at 26+00.00"}));
}

// A circular vertical curve becomes the parabola of its length when the two
// lie within 1 mm of each other; two that touch as circles but would overlap
// as parabolas (their length given along the arc) are shortened to touch,
// within the same millimetre; two ParaCurves that overlap by rounding touch.
TEST(ProfilePlan, CircularCurvesAsParabolasShortenedToTouch) {
  const double r = 50 / std::sin(std::atan(0.02));  // 100 across, sag and crest alike
  const double alongArc = 2 * r * std::atan(0.02);  // 0.013 longer than across
  const std::string circles = "<PVI>1000 50</PVI><CircCurve length=\"" + number(alongArc) + "\" radius=\"" + number(r) +
                              "\">1100 52</CircCurve><CircCurve length=\"" + number(alongArc) + "\" radius=\"-" +
                              number(r) + "\">1200 50</CircCurve><PVI>1300 52</PVI>";
  ProfilePlan plan = planWith(circles);
  ASSERT_EQ(plan.entries.size(), 4u);
  const PviEntry &crest = plan.entries[1], &sag = plan.entries[2];
  EXPECT_GE(sag.station - sag.curveLength / 2, crest.station + crest.curveLength / 2);
  EXPECT_NEAR(crest.curveLength, 100, 0.001);
  EXPECT_NEAR(sag.curveLength, 100, 0.001);
  double worst = 0;
  for (double s = 1000; s <= 1300; s += 0.25) {
    double circle = s < 1150 ? circularCurve(1100, 52, 0.02, -0.02, r, s) : circularCurve(1200, 50, -0.02, 0.02, r, s);
    worst = std::max(worst, std::abs(parabolicProfile(plan.entries, s) - circle));
  }
  EXPECT_LE(worst, 0.001);
  ASSERT_EQ(plan.notes.size(), 3u);
  EXPECT_EQ(plan.notes[2].substr(0, 95),
            "vertical curves at 11+00.00 and 12+00.00 overlapped by 6.665 mm: shortened to touch, at most 0.");

  // The same circle given with a length 1 m short of its own is refused.
  try {
    planOf("<PVI>1000 50</PVI><CircCurve length=\"99\" radius=\"" + number(r) + "\">1100 52</CircCurve><PVI>1200 50</PVI>");
    ADD_FAILURE() << "a parabola 1 m short of the circle was accepted";
  } catch (const cli::Failure& failure) {
    EXPECT_EQ(failure.reason.substr(0, 61), "CircCurve at 11+00.00: the parabola of its length lies up to ");
  }

  std::vector<PviEntry> touching =
      planOf("<PVI>1000 50</PVI><ParaCurve length=\"100.000000000001\">1100 52</ParaCurve>"
             "<ParaCurve length=\"100\">1200 50</ParaCurve><PVI>1300 52</PVI>");
  EXPECT_EQ(touching[2].station - touching[2].curveLength / 2, touching[1].station + touching[1].curveLength / 2);
}

// A profile that stops at most 1 mm inside the road carries its end grade to
// the road's end; farther inside it is left (and the import warns).
TEST(ProfilePlan, EndsAMillimetreShortAreClosedAlongTheGrade) {
  const std::string entries = "<PVI>1000.0008 50</PVI><PVI>1100 51</PVI><PVI>1299.9992 49</PVI>";
  ProfileReach reach{1000, 1300, 1, 0, {}};
  ProfilePlan closed = planWith(entries, &reach);
  EXPECT_EQ(closed.entries.front().station, 1000);
  EXPECT_NEAR(closed.entries.front().elevation, 50 - 0.0008 * (1 / 99.9992), 1e-12);
  EXPECT_EQ(closed.entries.back().station, 1300);
  EXPECT_NEAR(closed.entries.back().elevation, 49 - 0.0008 * (2 / 199.9992), 1e-12);
  EXPECT_EQ(closed.notes, (std::vector<std::string>{
                              "the profile began 0.800 mm inside the road: its first grade carried to 10+00.00",
                              "the profile ended 0.800 mm inside the road: its last grade carried to 13+00.00"}));
  ProfileReach farther{999.998, 1300.002, 1, 0, {}};
  EXPECT_EQ(planWith(entries, &farther).entries.front().station, 1000.0008);
  ProfileReach inFeet{1000, 1300, 1 / 0.3048, 0, {}};  // 0.0008 ft is within a millimetre, 0.004 ft is not
  EXPECT_EQ(planWith(entries, &inFeet).entries.back().station, 1300);
}

}  // namespace
