// Reading LandXML into the design model: elements by local name whatever the
// prefix, the numbers of points and entries, what is left behind, and files
// that are not LandXML at all.
#include "landxml/design_reader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/cli/tool.hpp"
#include "landxml/landxml_fixture.hpp"

namespace {

using namespace landxml;

// Checks how LandXML text becomes the design model, from whole fixture files down to single
// numbers. XmlSource parses the text and refuses what is not LandXML with a cli::Failure, and
// readDesign then walks the elements. A bad value inside an element does not stop the reading: it
// is kept as that element's fault, and the baseline planner turns it into a refusal later. The
// tests at the end call parseValue and parsePoint directly, where an empty optional means refused.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name test.xml is only a label for the source; the text comes from memory and no file is
// opened.
Design designOf(const std::string& text) { return readDesign(XmlSource("test.xml", text)); }

TEST(DesignReader, ReadsAlignmentElementsAndProfile) {
  Design design = readDesign(XmlSource(landxml_test::fixture("right_turn.xml")));
  EXPECT_EQ(design.linearUnit, "meter");
  ASSERT_EQ(design.alignments.size(), 1u);
  const Alignment& road = design.alignments[0];
  EXPECT_EQ(road.name, "Example");
  EXPECT_EQ(road.staStart, 1000);
  // The lengths are compared exactly because they are kept as the file writes them. A computed arc
  // would give 50 * pi = 157.07963..., not 157.0796.
  EXPECT_EQ(road.length, 357.0796);
  ASSERT_EQ(road.elements.size(), 3u);
  const DesignElement& curve = road.elements[1];
  EXPECT_EQ(curve.kind, ElementKind::arc);
  EXPECT_EQ(curve.rot, Rotation::clockwise);
  EXPECT_EQ(curve.radius, 100);
  EXPECT_EQ(curve.length, 157.0796);
  EXPECT_EQ(curve.center->northing, 4900);
  EXPECT_EQ(curve.center->easting, 2100);
  EXPECT_EQ(curve.end->easting, 2200);
  EXPECT_EQ(curve.line, 9);
  EXPECT_TRUE(curve.fault.empty()) << curve.fault;
  ASSERT_EQ(road.profiles.size(), 1u);
  const DesignProfile& profile = road.profiles[0];
  EXPECT_EQ(profile.name, "Design");
  ASSERT_EQ(profile.entries.size(), 3u);
  EXPECT_EQ(profile.entries[1].kind, ProfileKind::paraCurve);
  EXPECT_EQ(profile.entries[1].station, 1180);
  EXPECT_EQ(profile.entries[1].elevation, 53.6);
  EXPECT_EQ(profile.entries[1].curveLength, 80);
  EXPECT_TRUE(design.notCarried.empty());
}

// The fixture has a ground profile beside the design one. It must not show up among the profiles,
// only as a note in notCarried.
TEST(DesignReader, MatchesLocalNamesUnderAnyPrefixAndIgnoresGroundLines) {
  Design design = readDesign(XmlSource(landxml_test::fixture("prefixed.xml")));
  EXPECT_EQ(design.linearUnit, "USSurveyFoot");
  ASSERT_EQ(design.alignments.size(), 1u);
  const Alignment& ramp = design.alignments[0];
  EXPECT_EQ(ramp.name, "Ramp B");
  ASSERT_EQ(ramp.elements.size(), 1u);
  EXPECT_EQ(ramp.elements[0].end->easting, 700);
  ASSERT_EQ(ramp.profiles.size(), 1u);
  EXPECT_EQ(ramp.profiles[0].name, "Finished grade");
  EXPECT_EQ(design.notCarried, std::vector<std::string>{"ground profiles (ProfSurf)"});
}

TEST(DesignReader, NamesWhatAJobLeavesBehindOnceEach) {
  Design design = readDesign(XmlSource(landxml_test::fixture("road.xml")));
  EXPECT_EQ(design.notCarried, (std::vector<std::string>{"ground profiles (ProfSurf)", "superelevation (Superelevation)",
                                                         "points (CgPoints)"}));
  EXPECT_EQ(design.alignments[0].elements[0].start->elevation, 50);
  // The elevation is the optional third number of a point, so its absence has to stay distinct
  // from an elevation of 0.
  EXPECT_FALSE(design.alignments[0].elements[0].end->elevation);
}

TEST(DesignReader, KeepsTheFirstFaultOfAnElement) {
  using landxml_test::arc;
  using landxml_test::line;
  struct Case {
    std::string element;
    std::string fault;
  };
  // The first case has the letter O twice in place of zeros, which must not be read as 21. An
  // empty fault means the element was accepted.
  const std::vector<Case> cases = {
      {line("5000 2000", "5000 21OO"), "End \"5000 21OO\" is not a northing and an easting"},
      {line("5000", "5000 2100"), "Start \"5000\" is not a northing and an easting"},
      {"<Line><End>1 2</End></Line>", "it has no Start"},
      {arc("rot=\"cw\"", "1 1", "2 2", "3 3"), ""},
      {arc("", "1 1", "2 2", "3 3"), "it has no rot"},
      {arc("rot=\"right\"", "1 1", "2 2", "3 3"), "rot \"right\" is neither cw nor ccw"},
      {arc("rot=\"cw\" length=\"12m\"", "1 1", "2 2", "3 3"), "length \"12m\" is not a number"},
      {"<Curve rot=\"cw\"><Start>1 1</Start><End>3 3</End></Curve>", "it has no Center and no PI"},
  };
  for (const Case& c : cases) {
    Design design = designOf(landxml_test::document(c.element));
    // The faulty element still has to be in the list; dropping it would let the neighbouring
    // elements join up unnoticed.
    ASSERT_EQ(design.alignments[0].elements.size(), 1u) << c.element;
    EXPECT_EQ(design.alignments[0].elements[0].fault, c.fault) << c.element;
  }
  // Each of the three entries is wrong in its own way, and all are kept in file order, so one
  // fault does not hide the next.
  Design profile = designOf(landxml_test::document(
      line("1 1", "2 2"), landxml_test::profile("<PVI>1000</PVI><ParaCurve>1100 5</ParaCurve><PVI>x 5</PVI>")));
  const auto& entries = profile.alignments[0].profiles[0].entries;
  EXPECT_EQ(entries[0].fault, "\"1000\" is not a station and an elevation");
  EXPECT_EQ(entries[1].fault, "it has no length");
  EXPECT_EQ(entries[2].fault, "\"x 5\" is not a station and an elevation");
}

TEST(DesignReader, RefusesFilesThatAreNotWholeLandXml) {
  const std::string whole = contentsOf(landxml_test::fixture("right_turn.xml"));
  struct Case {
    std::string contents;
    std::string reason;
    long line;
  };
  const std::vector<Case> cases = {
      {"", "not XML: No document element found", 1},
      {"road,design\n1,2\n", "not XML: No document element found", 3},
      {whole.substr(0, whole.find("</Curve>")), "not XML: Start-end tags mismatch", 11},
      {"<?xml version=\"1.0\"?>\n<LandXML>\n<Alignments>\n<Alignment name=\"a\" staStart=\"1\n",
       "not XML: Error parsing element attribute", 4},
      {"<svg/>", "not a LandXML file (its root element is svg)", 0},
  };
  for (const Case& c : cases) {
    try {
      // The constructor alone must throw; readDesign is never reached.
      XmlSource source("design.xml", c.contents);
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const cli::Failure& failure) {
      EXPECT_EQ(failure.file, "design.xml");
      EXPECT_EQ(failure.reason, c.reason);
      EXPECT_EQ(failure.line, c.line) << c.reason;
    }
  }
}

TEST(DesignReader, NumbersAreFiniteDecimalsAsXmlWritesThem) {
  EXPECT_EQ(parseValue(" 12.5 "), 12.5);
  EXPECT_EQ(parseValue("+1E3"), 1000);
  EXPECT_EQ(parseValue("-0.25"), -0.25);
  // 1e999 is too large for a double, and 0x10 is a form that C's strtod would accept. INF is
  // refused here too, although a spiral's radius may be INF, so that case has to be handled apart
  // from this function.
  for (const char* bad : {"", "INF", "NaN", "1e999", "12,5", "1 2", "0x10", "+-1"}) {
    EXPECT_FALSE(parseValue(bad)) << bad;
  }
  std::optional<DesignPoint> point = parsePoint("\n  4900.5\t2100 \n");
  ASSERT_TRUE(point);
  EXPECT_EQ(point->northing, 4900.5);
  EXPECT_EQ(point->easting, 2100);
  EXPECT_FALSE(point->elevation);
  EXPECT_EQ(parsePoint("1 2 3")->elevation, 3);
  // Two or three numbers make a point; fewer, more or one unreadable part refuses the whole, even
  // when the northing and easting are good as in "1 2 c".
  for (const char* bad : {"1", "1 2 3 4", "1 b", "1 2 c"}) EXPECT_FALSE(parsePoint(bad)) << bad;
}

}  // namespace
