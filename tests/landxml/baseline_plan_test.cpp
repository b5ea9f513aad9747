// The baseline made from an alignment: point numbers, roles and stations,
// the radius points and long-way PTs of the sequence, and how ROUTEGEN's own
// curve code reads the curves that result.
#include "landxml/baseline_plan.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "common/cli/tool.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/landxml_fixture.hpp"
#include "landxml/reference_road.hpp"

namespace {

using namespace landxml;
using landxml_test::arc;
using landxml_test::line;
using routegen::pi;

// Runs LandXML text through the reader and then the planner, and compares the resulting baseline
// with values worked out by hand. planOf does both steps on the first alignment of a source, and
// nearly every test starts there, with a fixture file or a document built from small element
// strings. A plan holds points under consecutive numbers and a list of signed entries that refer
// to them, and the helpers resolve those entries so that ROUTEGEN's curve code can judge the same
// curves. Input that cannot become a baseline is expected to end in a cli::Failure whose reason
// and line are compared exactly.
BaselinePlan planOf(const XmlSource& source, std::int32_t first = 1) {
  Design design = readDesign(source);
  return planBaseline(design.alignments.at(0), first, source.fileName());
}

// Works only while the plan numbers its points without gaps: the sign is dropped and the first
// number subtracted, so in a plan that starts at 40 the entry -42 is index 2. An entry outside the
// plan throws from at() instead of reading past the points.
const BaselinePoint& pointNumbered(const BaselinePlan& plan, std::int32_t entry) {
  return plan.points.at(static_cast<std::size_t>(std::abs(entry) - plan.points.front().number));
}

// Each curve of the baseline as ROUTEGEN's curve code reads it: +1 clockwise.
std::vector<int> curveSides(const BaselinePlan& plan) {
  std::vector<int> sides;
  // Starts at 1 and stops one short of the end because a radius point needs a neighbour on both
  // sides: the PC before it and the PT after it.
  for (std::size_t k = 1; k + 1 < plan.entries.size(); ++k) {
    if (plan.entries[k] >= 0) continue;
    auto pc = planeOf(pointNumbered(plan, plan.entries[k - 1]).position);
    auto rp = planeOf(pointNumbered(plan, plan.entries[k]).position);
    auto pt = planeOf(pointNumbered(plan, plan.entries[k + 1]).position);
    sides.push_back(routegen::curveGeometryOf(plan.entries[k - 1], plan.entries[k], plan.entries[k + 1], pc, rp, pt).side);
    // Steps over the PT, which is itself negative when the arc goes the long way. In {1, 2, -3,
    // -4, 5} the curve is found at -3, and without this step -4 would be taken for a second radius
    // point. A PT that is also the next curve's PC is still used, since the next radius point
    // looks back at it.
    ++k;
  }
  return sides;
}

TEST(BaselinePlan, FixturesGiveTheirPointsEntriesAndStations) {
  struct Case {
    std::string file;
    std::vector<std::int32_t> entries;
    std::vector<std::string> roles;
    std::vector<double> stations;
    std::vector<int> sides;
  };
  // A quarter of the circumference at radius 100: 2 * pi * 100 / 4 = 50 * pi, about 157.08. A
  // radius point takes the station of its PC, which is why that station appears twice in a row in
  // the cases.
  const double quarter = 50 * pi;
  const std::vector<Case> cases = {
      {"right_turn.xml", {1, 2, -3, 4, 5}, {"POB", "PC", "RP", "PT", "POE"},
       {1000, 1100, 1100, 1100 + quarter, 1200 + quarter}, {1}},
      {"left_turn.xml", {1, 2, -3, 4, 5}, {"POB", "PC", "RP", "PT", "POE"},
       {1000, 1100, 1100, 1100 + quarter, 1200 + quarter}, {-1}},
      {"long_way.xml", {1, 2, -3, -4, 5}, {"POB", "PC", "RP", "PT", "POE"},
       {0, 100, 100, 100 + 3 * quarter, 150 + 3 * quarter}, {1}},
      {"two_arcs.xml", {1, 2, -3, 4, -5, 6, -7, 8}, {"POB", "PC", "RP", "PCC", "RP", "PRC", "RP", "PT"},
       {0, 100, 100, 100 + quarter, 100 + quarter, 100 + 2 * quarter, 100 + 2 * quarter, 100 + 3 * quarter},
       {1, 1, -1}},
      {"non_tangent.xml", {1, 2, -3, 4, 5}, {"POB", "PC", "RP", "PT", "POE"},
       {0, 100, 100, 100 + std::sqrt(5000.0) * 0.75 * pi, 100 + std::sqrt(5000.0) * 0.75 * pi + (2300 - 2220.710678)},
       {1}},
      {"collinear.xml", {1, 2, 3, 4}, {"POB", "POT", "AP", "POE"}, {500, 600, 750, 850}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BaselinePlan plan = planOf(XmlSource(landxml_test::fixture(c.file)));
    EXPECT_EQ(plan.entries, c.entries);
    ASSERT_EQ(plan.points.size(), c.roles.size());
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
      EXPECT_EQ(plan.points[i].number, static_cast<std::int32_t>(i + 1));
      EXPECT_EQ(plan.points[i].role, c.roles[i]) << "point " << i + 1;
      // The tolerance leaves room for expected values typed with six decimals, such as 2220.710678
      // in the non-tangent case.
      EXPECT_NEAR(plan.points[i].station, c.stations[i], 1e-5) << "point " << i + 1;
    }
    EXPECT_NEAR(plan.endStation, c.stations.back(), 1e-5);
    EXPECT_EQ(curveSides(plan), c.sides);
  }
}

TEST(BaselinePlan, JunctionsWithinAMillimetreShareTheEarlierPoint) {
  // Starting at 40 shows that only the numbers shift with the first number; the points are still
  // indexed from 0.
  BaselinePlan plan = planOf(XmlSource(landxml_test::fixture("collinear.xml")), 40);
  EXPECT_EQ(plan.entries, (std::vector<std::int32_t>{40, 41, 42, 43}));
  EXPECT_EQ(plan.points[1].position.easting, 2100);  // the first line's End, not the second's Start
  EXPECT_EQ(plan.points[1].description(), "POT 6+00.00");
}

// The arc starts due north of its centre, so clockwise to the east is a quarter and clockwise to
// the west three quarters, and the reverse for counter-clockwise. The exact half turn is the edge
// of the rule and is not symmetric: clockwise it already counts as the long way and gets a
// negative PT, counter-clockwise it does not.
TEST(BaselinePlan, TheLongWayRuleFollowsRotInBothDirections) {
  // Quarter, half and three-quarter arcs about N 1000 E 1100 from N 1100 E 1100, each way round.
  struct Case {
    std::string rot;
    std::string end;
    bool negativePt;
    int side;
    double turn;
  };
  const std::vector<Case> cases = {
      {"cw", "1000 1200", false, 1, pi / 2},  {"cw", "1000 1000", true, 1, 1.5 * pi},
      {"ccw", "1000 1000", false, -1, pi / 2}, {"ccw", "1000 1200", true, -1, 1.5 * pi},
      {"cw", "900 1100", true, 1, pi},        {"ccw", "900 1100", false, -1, pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rot + " to " + c.end);
    XmlSource source("t.xml", landxml_test::document(arc("rot=\"" + c.rot + "\"", "1100 1100", "1000 1100", c.end)));
    BaselinePlan plan = planOf(source);
    ASSERT_EQ(plan.entries.size(), 3u);
    EXPECT_EQ(plan.entries[2] < 0, c.negativePt);
    EXPECT_EQ(plan.points[0].role, "PC");
    EXPECT_EQ(curveSides(plan), std::vector<int>{c.side});
    // The stationing begins at 1000 and the radius is 100, so the arc adds 100 times its turn in
    // radians: a three-quarter arc ends at 1000 + 471.24.
    EXPECT_NEAR(plan.endStation - 1000, 100 * c.turn, 1e-9);
    EXPECT_NEAR(turningAngle({1100, 1100}, {1000, 1100}, planeOf(*parsePoint(c.end)),
                             c.rot == "cw" ? Rotation::clockwise : Rotation::counterClockwise),
                c.turn, 1e-12);
  }
}

// Most cases put the faulty element after a good 100 long line, so the message places it at
// 11+00.00. Several sit just past a limit: a gap of 0.0011 against 0.001, radii 0.021 apart
// against 0.02. The spiral of length 800 down to radius 100 turns 800 / (2 * 100) = 4 radians, or
// 229.2 degrees. Changing a limit or the wording of a message means changing these strings too.
TEST(BaselinePlan, RefusesWhatABaselineCannotHold) {
  const std::string east = line("5000 2000", "5000 2100");
  auto spiral = [](const std::string& attributes, const std::string& end = "5000 2160") {
    return "<Spiral " + attributes + "><Start>5000 2100</Start><End>" + end + "</End></Spiral>\n";
  };
  const std::string quarter = "<Start>5000 2100</Start><Center>4900 2100</Center><End>4900 2200</End>";
  struct Case {
    std::string coordGeom;
    std::string extra;
    std::string reason;
    long line;
  };
  const std::vector<Case> cases = {
      {east + spiral("length=\"50\" radiusStart=\"INF\" radiusEnd=\"100\" rot=\"cw\" spiType=\"cubic\""), "",
       "Spiral at 11+00.00: its spiType is \"cubic\"; only clothoids are made into arcs", 8},
      {east + spiral("length=\"50\" radiusStart=\"0\" radiusEnd=\"100\" rot=\"cw\" spiType=\"clothoid\""), "",
       "Spiral at 11+00.00: its radiusStart or radiusEnd is 0", 8},
      {east + spiral("length=\"800\" radiusStart=\"INF\" radiusEnd=\"100\" rot=\"cw\" spiType=\"clothoid\""), "",
       "Spiral at 11+00.00: it turns 229.2 degrees; a transition turns less than half a turn", 8},
      {east + spiral("length=\"50\" radiusStart=\"INF\" radiusEnd=\"INF\" rot=\"cw\" spiType=\"clothoid\""), "",
       "Spiral at 11+00.00: its End lies 10.0000 from where its Start, length and radii take it", 8},
      {east + "<Chain>1 2</Chain>\n", "", "Chain at 11+00.00: a baseline holds only lines and arcs (and spirals made into arcs)", 8},
      {"<IrregularLine/>\n", "", "IrregularLine at 10+00.00: a baseline holds only lines and arcs (and spirals made into arcs)", 7},
      {east, "<StaEquation staAhead=\"1200\"/>\n", "StaEquation: it has neither staInternal nor staBack", 9},
      {east, "<StaEquation staBack=\"1080\"/>\n", "StaEquation at 10+80.00: it has no staAhead", 9},
      {east, "<StaEquation staBack=\"1180\" staAhead=\"1200\"/>\n",
       "StaEquation at internal station 1180: it lies beyond the alignment's end at 1100", 9},
      {east + spiral("length=\"50\" radiusStart=\"INF\" radiusEnd=\"INF\" rot=\"cw\" spiType=\"clothoid\"", "5000 2150"),
       "<StaEquation staBack=\"1120\" staAhead=\"1200\"/>\n",
       "Spiral at 11+00.00: the station equation at internal station 1120 (line 10) falls inside it; a baseline can begin "
       "only where an element ends", 8},
      {east + line("5000 2100.0011", "5000 2200"), "",
       "Line at 11+00.00: it begins 0.0011 from the end of the Line before it (a gap; junctions may differ by 0.001)", 8},
      {east + "<Curve rot=\"cw\" length=\"158\">" + quarter + "</Curve>\n", "",
       "Curve at 11+00.00: its length 158.0000 disagrees with the arc its Start, Center, End and rot give (157.0796)", 8},
      {east + "<Curve rot=\"ccw\" length=\"157.0796\">" + quarter + "</Curve>\n", "",
       "Curve at 11+00.00: its length 157.0796 disagrees with the arc its Start, Center, End and rot give (471.2389)", 8},
      {east + "<Curve rot=\"cw\" radius=\"99.8\">" + quarter + "</Curve>\n", "",
       "Curve at 11+00.00: its radius 99.8000 disagrees with the distance from its Center to its Start and End (100.0000)", 8},
      {east + arc("rot=\"cw\"", "5000 2100", "4900 2100", "4900 2200.021"), "",
       "Curve at 11+00.00: its radii 100.0000 (Center to Start) and 100.0210 (Center to End) differ by more than 0.02", 8},
      {east + arc("rot=\"cw\" length=\"628.3\"", "5000 2100", "4900 2100", "5000 2100.0005"), "",
       "Curve at 11+00.00: its Start and End coincide (a full circle or no arc at all)", 8},
      {east + arc("rot=\"cw\"", "5000 2100", "5000 2100", "4900 2200"), "",
       "Curve at 11+00.00: its Center lies on its Start or its End", 8},
      {east + arc("", "5000 2100", "4900 2100", "4900 2200"), "", "Curve at 11+00.00: it has no rot", 8},
      {line("100 0", "0 0"), "",
       "Line at 10+00.00: its End lies at N 0 E 0, which a coordinate file cannot keep (it reads as an empty record)", 7},
      {"", "", "Alignment Road has no lines or arcs", 5},
  };
  for (const Case& c : cases) {
    try {
      planOf(XmlSource("road.xml", landxml_test::document(c.coordGeom, c.extra)));
      // Reached only when nothing was thrown; without it a case that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const cli::Failure& failure) {
      EXPECT_EQ(failure.reason, c.reason);
      EXPECT_EQ(failure.line, c.line) << c.reason;
    }
  }
}

TEST(BaselinePlan, FillsTheBaselineListToTheLastEntry) {
  std::string lines;
  // 199 lines laid end to end share their junctions and so give 200 points, the most entries one
  // baseline takes.
  for (int i = 0; i < 199; ++i) lines += line("5000 " + std::to_string(2000 + i), "5000 " + std::to_string(2001 + i));
  XmlSource source("road.xml", landxml_test::document(lines));
  // The last of the 200 points gets first + 199, which is exactly the largest 32-bit number.
  // Starting one higher, as below, would need 2147483648, and the planner has to refuse before the
  // number overflows.
  BaselinePlan plan = planOf(source, 2147483647 - 199);
  EXPECT_EQ(plan.entries.size(), 200u);
  EXPECT_EQ(plan.entries.back(), 2147483647);
  try {
    planOf(source, 2147483647 - 198);
    ADD_FAILURE() << "numbered past the largest point number";
  } catch (const cli::Failure& failure) {
    EXPECT_EQ(failure.reason, "the baseline's points would be numbered past 2147483647; give a lower --first-point");
  }
}

// Station equations end one baseline and begin the next at the station
// ahead, inside a line (split there) or where elements meet; one given by
// staBack alone is placed on the stationing before it.
TEST(BaselinePlan, StationEquationsBeginNewBaselines) {
  // Without equations the road would run from 1000 to 1300 along the two lines and on to 1457.08
  // at the end of the quarter arc. These are the internal stations that staInternal refers to.
  const std::string road = line("5000 2000", "5000 2100") + line("5000 2100", "5000 2300") +
                           arc("rot=\"cw\"", "5000 2300", "4900 2300", "4900 2400");
  // The order matters, because each staBack is read on the stationing the equation before it
  // began. 2150 lies 150 past the 2000 set at internal 1050, so it is internal 1200, inside the
  // second line. 1300 is where the arc begins. 550 lies 50 past the 500 set there, so it is
  // internal 1350, inside the arc.
  const std::string equations = "<StaEquation staInternal=\"1050\" staBack=\"1050\" staAhead=\"2000\"/>\n"
                                "<StaEquation staBack=\"2150\" staAhead=\"3000\"/>\n"
                                "<StaEquation staInternal=\"1300\" staAhead=\"500\"/>\n"
                                "<StaEquation staBack=\"550\" staAhead=\"600\"/>\n";
  BaselinePlan plan = planOf(XmlSource("road.xml", landxml_test::document(road, equations)));
  // The arc split at internal 1350 keeps one radius point, so -6 stands in both halves, and 8
  // points make 9 entries.
  EXPECT_EQ(plan.entries, (std::vector<std::int32_t>{1, 2, 3, 4, 5, -6, 7, -6, 8}));
  ASSERT_EQ(plan.baselines.size(), 5u);
  struct Expected {
    std::size_t first, last;
    double start, end;
  };
  // First and last are indexes into the entries, not point numbers, and neighbouring baselines
  // share the entry where they meet. The last one ends at 600 plus what is left of the arc, 50 *
  // pi - 50, hence 550 + 50 * pi.
  const std::vector<Expected> expected = {{0, 1, 1000, 1050}, {1, 3, 2000, 2150}, {3, 4, 3000, 3100},
                                          {4, 6, 500, 550}, {6, 8, 600, 550 + 50 * pi}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(plan.baselines[k].first, expected[k].first);
    EXPECT_EQ(plan.baselines[k].last, expected[k].last);
    EXPECT_EQ(plan.baselines[k].startStation, expected[k].start);
    EXPECT_NEAR(plan.baselines[k].endStation, expected[k].end, 1e-9);
  }
  // A point at an equation is described by the station back, from the baseline that ends there:
  // 10+50.00 and not 20+00.00. The same holds below for 31+00.00 and 5+50.00.
  EXPECT_EQ(plan.points[1].description(), "POT 10+50.00");
  EXPECT_EQ(plan.points[1].position.easting, 2050);
  EXPECT_EQ(plan.points[3].position.easting, 2200);
  EXPECT_EQ(plan.points[4].description(), "PC 31+00.00");
  EXPECT_EQ(plan.points[6].description(), "POC 5+50.00");
  EXPECT_NEAR(plan.points[6].position.northing, 4900 + 100 * std::cos(0.5), 1e-9);  // 50 along the arc
  EXPECT_NEAR(plan.points[6].position.easting, 2300 + 100 * std::sin(0.5), 1e-9);
  EXPECT_EQ(plan.points[7].description(), "PT 7+07.08");
}

// A road of more entries than a baseline holds goes on in a second one from
// the last point of the first, where an element ends (never at a radius
// point), and a long-way PT that begins a baseline is written positive.
TEST(BaselinePlan, ARoadLongerThanABaselineGoesOnInTheNext) {
  std::string lines;
  // 197 lines give entries 1 to 198, the last being the first arc's PC. Its radius point is -199
  // and its PT -200, so the first baseline is filled to exactly 200 entries and ends on a PT.
  for (int i = 0; i < 197; ++i) lines += line("5000 " + std::to_string(2000 + i), "5000 " + std::to_string(2001 + i));
  lines += arc("rot=\"cw\"", "5000 2197", "4900 2197", "4800 2197");   // a half turn, read the long way: -200
  lines += arc("rot=\"ccw\"", "4800 2197", "4700 2197", "4700 2297");  // three quarters, the long way: -202
  lines += line("4700 2297", "4600 2297");
  BaselinePlan plan = planOf(XmlSource("road.xml", landxml_test::document(lines)));
  ASSERT_EQ(plan.entries.size(), 203u);
  EXPECT_EQ(plan.entries[199], -200);
  ASSERT_EQ(plan.baselines.size(), 2u);
  EXPECT_EQ(plan.baselines[0].last, 199u);  // the first arc's PT, entry 200
  EXPECT_EQ(plan.baselines[1].first, 199u);
  EXPECT_EQ(plan.baselines[1].last, 202u);
  // The 197 lines take the stationing from 1000 to 1197, and the half turn at radius 100 adds 100
  // * pi.
  EXPECT_NEAR(plan.baselines[1].startStation, 1197 + 100 * pi, 1e-9);
  // The shared PT is -200 in the plan but opens this baseline as 200, while -202 keeps its sign
  // because it stands inside. The signs therefore have to be taken from baselineEntries and not
  // straight from the plan's entries.
  EXPECT_EQ(baselineEntries(plan, plan.baselines[1]), (std::vector<std::int32_t>{200, -201, -202, 203}));
  EXPECT_EQ(baselineEntries(plan, plan.baselines[0]).size(), 200u);
}

// An arc given by Start, PI and End gets its centre from the tangents; an
// element without length is skipped and said so.
TEST(BaselinePlan, ArcsByTheirPiAndElementsWithoutLength) {
  const std::string east = line("5000 2000", "5000 2100");
  const std::string south = line("4900 2200", "4800 2200");
  BaselinePlan byCenter = planOf(XmlSource(landxml_test::fixture("right_turn.xml")));
  // The tangents run east into the PI and south out of it, so the centre lies south of the Start
  // and west of the End: N 4900 E 2100, the same as in the fixture.
  BaselinePlan byPi = planOf(XmlSource(
      "road.xml", landxml_test::document(east + "<Curve rot=\"cw\" radius=\"100\"><Start>5000 2100</Start>"
                                                "<PI>5000 2200</PI><End>4900 2200</End></Curve>\n" + south)));
  EXPECT_EQ(byPi.entries, byCenter.entries);
  EXPECT_NEAR(byPi.points[2].position.northing, 4900, 1e-9);
  EXPECT_NEAR(byPi.points[2].position.easting, 2100, 1e-9);
  EXPECT_NEAR(byPi.endStation, byCenter.endStation, 1e-9);
  // Here the lines run right up to the PI and the curve has neither Start nor End. With a right
  // angle between the tangents and radius 100 the tangent length is 100 * tan(45 degrees) = 100,
  // so both lines must be cut back to 5000 2100 and 4900 2200 to match the fixture's points.
  BaselinePlan byPiAlone = planOf(XmlSource(
      "road.xml", landxml_test::document(line("5000 2000", "5000 2200") +
                                         "<Curve rot=\"cw\" radius=\"100\"><PI>5000 2200</PI></Curve>\n" +
                                         line("5000 2200", "4800 2200"))));
  ASSERT_EQ(byPiAlone.points.size(), byCenter.points.size());
  for (std::size_t i = 0; i < byCenter.points.size(); ++i) {
    EXPECT_NEAR(byPiAlone.points[i].position.northing, byCenter.points[i].position.northing, 1e-9) << i;
    EXPECT_NEAR(byPiAlone.points[i].position.easting, byCenter.points[i].position.easting, 1e-9) << i;
  }
  EXPECT_EQ(byPiAlone.entries, byCenter.entries);

  // The second line is 0.0004 long, below the millimetre within which points count as one. It must
  // leave no point behind, or the arc's PC would no longer be point 2.
  BaselinePlan skipped = planOf(XmlSource(
      "road.xml", landxml_test::document(east + line("5000 2100", "5000 2100.0004") +
                                         arc("rot=\"cw\"", "5000 2100", "4900 2100", "4900 2200") + south)));
  EXPECT_EQ(skipped.entries, byCenter.entries);
  EXPECT_EQ(skipped.notes, std::vector<std::string>{"Line at 11+00.00 (line 8) has no length: skipped"});
  EXPECT_EQ(skipped.points[1].role, "PC");

  // East into the PI and then south is a right turn, so the geometry contradicts ccw.
  try {
    planOf(XmlSource("road.xml", landxml_test::document(east + "<Curve rot=\"ccw\"><Start>5000 2100</Start>"
                                                               "<PI>5000 2200</PI><End>4900 2200</End></Curve>\n")));
    ADD_FAILURE() << "an arc against its rot was accepted";
  } catch (const cli::Failure& failure) {
    EXPECT_EQ(failure.reason, "Curve at 11+00.00: it turns clockwise from Start through PI to End, against its rot");
  }
}

// A spiral's millimetre and 30 m are converted to the file's unit: in feet
// the chain keeps within 0.00328 ft at 98.4 ft, and the summary gives its
// deviation in millimetres.
TEST(BaselinePlan, TheSpiralsLimitsAreInTheFilesUnit) {
  landxml_test::ReferenceRoad road({5000, 2000, 0.3}, 1000, {{100, 0, 0}, {200, 0, 1 / 1000.0}});
  XmlSource source("road.xml", landxml_test::document(road.coordGeom()));
  Design design = readDesign(source);
  // Calls planBaseline directly, because planOf does not pass on the units per metre.
  BaselinePlan feet = planBaseline(design.alignments.at(0), 1, "road.xml", unitsPerMetre("USSurveyFoot"));
  ASSERT_EQ(feet.notes.size(), 1u);
  const std::string& note = feet.notes[0];
  std::size_t at = note.find("largest deviation ");
  ASSERT_NE(at, std::string::npos) << note;
  // 18 is the length of the searched text, so the conversion starts at the figure itself and stops
  // at the unit behind it.
  double millimetres = std::stod(note.substr(at + 18));
  EXPECT_LE(millimetres, 1.0) << note;
  // The lower bound is what catches a missing conversion: a limit of 0.001 taken in feet would be
  // about 0.305 mm, and the deviation would then stay below 0.5.
  EXPECT_GT(millimetres, 0.5) << note;
  EXPECT_NE(note.find(" mm for offsets up to 30 m"), std::string::npos) << note;
}

}  // namespace
