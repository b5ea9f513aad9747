// The LandXML document an export writes, read back by the import's reader.
#include "landxml/landxml_writer.hpp"

#include <gtest/gtest.h>

#include "landxml/design_reader.hpp"

namespace {

using namespace landxml;

// A line of 100 and a quarter circle of radius 100, 50 pi long, make up the length of 257.0796.
// The unit and the points are left unset, so each test adds or removes only what it is about.
OutputDocument sampleDocument() {
  OutputDocument document;
  document.date = "2026-01-01";
  document.time = "12:00:00";
  document.name = "ROAD";
  document.staStart = 1000.125;
  document.length = 257.07963267948966;
  document.elements = {
      {false, {5000, 2000, 50}, {}, {5000, 2100, std::nullopt}, true, 0, 100},
      {true, {5000, 2100, std::nullopt}, {4900, 2100, std::nullopt}, {4900, 2200, std::nullopt}, false,
       100.00000000000001, 157.07963267948966},
  };
  document.profileName = "ROAD";
  document.profile = {{1000.125, 50, 0}, {1180, 53.6, 80}, {1257.2, 51, 0}};
  return document;
}

TEST(LandXmlWriter, WritesWhatTheReaderReadsBackExactly) {
  OutputDocument document = sampleDocument();
  // The second name holds the characters with a meaning in XML, and its point has no elevation.
  document.points = std::vector<OutputPoint>{{1, "POB 10+00.13", {5000, 2000, 50}}, {7, "BM <A&B>", {1, 2, std::nullopt}}};
  const std::string text = landXmlText(document);
  EXPECT_EQ(text.substr(0, 39), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  EXPECT_NE(text.find("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" date=\"2026-01-01\" "
                      "time=\"12:00:00\">"),
            std::string::npos);
  EXPECT_NE(text.find("<Application name=\"landxml\""), std::string::npos);
  // Both & and < are escaped, while > may stand as it is in an attribute. A point without
  // elevation is written with two numbers, not with a filler for the third.
  EXPECT_NE(text.find("<CgPoint name=\"7\" desc=\"BM &lt;A&amp;B>\">1 2</CgPoint>"), std::string::npos) << text;
  Design design = readDesign(XmlSource("export.xml", text));
  EXPECT_EQ(design.linearUnit, "meter");
  ASSERT_EQ(design.alignments.size(), 1u);
  const Alignment& road = design.alignments[0];
  EXPECT_EQ(road.name, "ROAD");
  // The doubles are compared with EXPECT_EQ, not within a tolerance: a value that changes in its
  // last digit on the way through the text fails the test.
  EXPECT_EQ(road.staStart, 1000.125);
  EXPECT_EQ(road.length, 257.07963267948966);
  ASSERT_EQ(road.elements.size(), 2u);
  // The elevation is a third number written only where there is one, so the start reads back with
  // 50 and the end with none.
  EXPECT_EQ(road.elements[0].start->elevation, 50);
  EXPECT_FALSE(road.elements[0].end->elevation);
  const DesignElement& arc = road.elements[1];
  EXPECT_EQ(arc.kind, ElementKind::arc);
  EXPECT_EQ(arc.rot, Rotation::counterClockwise);
  EXPECT_EQ(arc.radius, 100.00000000000001);
  EXPECT_EQ(arc.length, 157.07963267948966);
  EXPECT_EQ(arc.center->northing, 4900);
  ASSERT_EQ(road.profiles.size(), 1u);
  const auto& entries = road.profiles[0].entries;
  ASSERT_EQ(entries.size(), 3u);
  // The curve length picks the element: 0 is written as a PVI, and 80 as a ParaCurve with its
  // length.
  EXPECT_EQ(entries[0].kind, ProfileKind::pvi);
  EXPECT_EQ(entries[0].station, 1000.125);
  EXPECT_EQ(entries[1].kind, ProfileKind::paraCurve);
  EXPECT_EQ(entries[1].curveLength, 80);
  EXPECT_EQ(entries[1].elevation, 53.6);
  // The reader does not take over the points and says so, which also shows that the CgPoints were
  // found in the document.
  EXPECT_EQ(design.notCarried, std::vector<std::string>{"points (CgPoints)"});
}

TEST(LandXmlWriter, ImperialUnitsAndNoProfileOrPoints) {
  OutputDocument document = sampleDocument();
  document.unit = "USSurveyFoot";
  // The name decides whether a profile is written: the entries are still in the document, yet no
  // Profile may appear.
  document.profileName.reset();
  const std::string text = landXmlText(document);
  EXPECT_NE(text.find("<Imperial linearUnit=\"USSurveyFoot\" areaUnit=\"squareFoot\" volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Profile"), std::string::npos);
  EXPECT_EQ(text.find("CgPoints"), std::string::npos);
}

TEST(LandXmlWriter, CoordinateFileBytesBecomeXmlCharacters) {
  EXPECT_EQ(xmlCharacters("PC 1+00"), "PC 1+00");
  // A byte above 127 is taken as Latin-1 and becomes the two bytes of its UTF-8 form: e9 turns
  // into c3 a9.
  EXPECT_EQ(xmlCharacters("caf\xe9"), "caf\xc3\xa9");
  // XML 1.0 allows no control characters except tab, line feed and carriage return, so the other
  // two become question marks and the tab stays.
  EXPECT_EQ(xmlCharacters(std::string("a\x01\tb\x1f", 5)), "a?\tb?");
}

}  // namespace
