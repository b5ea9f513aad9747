// The design profile as a PVI file: the entries carried, the vertical curves
// a PVI file cannot hold, ROUTEGEN's own profile check and the coverage of
// the road.
#include "landxml/profile_plan.hpp"

#include <gtest/gtest.h>

#include "common/cli/tool.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/landxml_fixture.hpp"

namespace {

using namespace landxml;

std::vector<PviEntry> planOf(const std::string& entries) {
  XmlSource source("road.xml", landxml_test::document(landxml_test::line("1 1", "2 2"), landxml_test::profile(entries)));
  return planProfile(readDesign(source).alignments.at(0).profiles.at(0), "road.xml").entries;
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

}  // namespace
