/*
 * Checks the plan half of the drawn sheet by reading its SVG back. A hand-made Drawing goes
 * through draw(), which parses the SVG and works out the PlanFrame of the same drawing beside it;
 * the tests pick marks out by XPath and compare their page positions with ground positions put
 * through that frame. They show that the SVG agrees with the frame, not that the frame itself is
 * right. Marks are matched to the drawing's elements, ticks and points by index, so their order in
 * the SVG matters. The last test needs no SVG and asks baselinePoints for its roles directly.
 */
#include "roadplot/plan_view.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "roadplot/example_drawing.hpp"
#include "roadplot/labels.hpp"
#include "roadplot/sheet.hpp"
#include "roadplot/svg_reading.hpp"
#include "common/text/text_forms.hpp"

namespace {

using namespace roadplot_testing;

// Rounding to thousandths shifts a coordinate by up to 0.0005 and so a point by about 0.0007,
// which this leaves room for.
constexpr double close = 0.002;  // page units: the file keeps thousandths

Page pageOf(const roadplot::PlanFrame& frame, roadplot::Ground g) {
  const svg::Point p = frame.toPage(g);
  return {p.x, p.y};
}

// The nodes found by a query are handles into the document, so a Drawn has to outlive them; the
// tests keep it in a local.
struct Drawn {
  pugi::xml_document document;
  roadplot::PlanFrame frame;
};

// The frame is worked out anew from the layout's plan box and has to match the one the SVG was
// drawn with, or every position compared would be off.
Drawn draw(const roadplot::Drawing& drawing) {
  return {parseSvg(roadplot::drawingSvg(drawing)),
          roadplot::planFrame(drawing, roadplot::sheetLayout(drawing).plan)};
}

// Returns copies of the strings, so the document may be a temporary. Groups of class halo are
// skipped; a group with no class at all still counts.
std::vector<std::string> texts(const pugi::xml_document& document, const std::string& group) {
  std::vector<std::string> found;
  for (const pugi::xml_node& t : nodes(document, "//g[@class='" + group + "']/g[not(@class='halo')]/text")) {
    found.push_back(t.child_value());
  }
  return found;
}

// Each arc starts at its PC and ends at its PT, has the curve's radius at
// the plan's scale, turns about the radius point, and turns the curve's way
// by its central angle: the flags are right.
void expectArcsMatch(const roadplot::Drawing& drawing) {
  const Drawn drawn = draw(drawing);
  // Arc paths are paired with curves by index, so the SVG must keep the order of the elements.
  const auto arcs = nodes(drawn.document, "//g[@id='plan']//path[@class='arc']");
  std::vector<roadplot::PlanElement> curves;
  std::copy_if(drawing.elements.begin(), drawing.elements.end(), std::back_inserter(curves),
               [](const roadplot::PlanElement& e) { return e.curve; });
  // The loop below indexes both lists with one i, so unequal counts stop here. This leaves the
  // helper, not the test that called it.
  ASSERT_EQ(arcs.size(), curves.size());
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    const roadplot::PlanElement& c = curves[i];
    const std::vector<Segment> segments = segmentsOf(arcs[i].attribute("d").value());
    ASSERT_FALSE(segments.empty());
    EXPECT_LT(distance(segments.front().from, pageOf(drawn.frame, c.start)), close) << i;
    EXPECT_LT(distance(segments.back().command.end(), pageOf(drawn.frame, c.end)), close) << i;
    // A curve may be drawn as several arc segments, so their signed sweeps are summed. A full
    // circle needs more than one: SVG leaves out an arc whose two ends coincide.
    double turned = 0;
    for (const Segment& s : segments) {
      ASSERT_EQ(s.command.letter, 'A');
      EXPECT_NEAR(s.command.values[0], c.radius * drawn.frame.scale(), close) << i;
      const ArcShape shape = arcShape(s);
      // The path does not hold the centre; it is worked back from rounded ends and radius, which
      // magnifies the rounding, hence the wider tolerance than `close`.
      EXPECT_LT(distance(shape.centre, pageOf(drawn.frame, c.centre)), 0.01) << i;
      turned += shape.sweepAngle;
    }
    // Page y runs down, so a turn to the right, side +1, is a positive sweep on the page.
    EXPECT_NEAR(turned, c.side * c.centralAngle, 1e-4) << i;
  }
}

TEST(PlanView, ArcsRunFromPcToPtAboutTheRadiusPoint) {
  expectArcsMatch(exampleDrawing());
  // Angles over and under a half turn try the large-arc choice, the two sides try the sweep
  // direction, and the full circles try a curve that ends where it starts.
  struct Turn {
    int side;
    double angle;
  };
  for (Turn t : {Turn{+1, 1.5 * pi}, Turn{-1, 1.2 * pi}, Turn{-1, 0.9 * pi}, Turn{+1, 2 * pi}, Turn{-1, 2 * pi}}) {
    roadplot::Drawing d;
    d.elements.push_back(tangent(1, ground(0, -100), 2, ground(0, 0), 0));
    // The tangent runs east, so right is south: side +1 puts the radius point at northing -80 and
    // side -1 at +80. Either way the radius is 80 and the curve leaves the tangent smoothly at
    // station 100.
    d.elements.push_back(curve(2, ground(0, 0), 3, ground(-80 * t.side, 0), 4, t.side, t.angle, 100));
    SCOPED_TRACE(testing::Message() << "side " << t.side << " angle " << t.angle);
    expectArcsMatch(d);
  }
}

TEST(PlanView, TangentsTicksAndPointsStandWhereTheGroundIs) {
  const roadplot::Drawing drawing = exampleDrawing();
  const Drawn drawn = draw(drawing);
  const auto tangents = nodes(drawn.document, "//g[@id='plan']//path[@class='tangent']");
  ASSERT_EQ(tangents.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The example alternates tangent and curve, so its three tangents are elements 0, 2 and 4.
    const roadplot::PlanElement& t = drawing.elements[2 * i];
    const std::vector<Segment> segments = segmentsOf(tangents[i].attribute("d").value());
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].command.letter, 'L');
    EXPECT_LT(distance(segments[0].from, pageOf(drawn.frame, t.start)), close);
    EXPECT_LT(distance(segments[0].command.end(), pageOf(drawn.frame, t.end)), close);
  }
  const auto ticks = nodes(drawn.document, "//g[@id='plan']//line[@class='tick']");
  ASSERT_EQ(ticks.size(), drawing.ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const roadplot::StationTick& tick = drawing.ticks[i];
    EXPECT_LT(distance(lineMiddle(ticks[i]), pageOf(drawn.frame, tick.position)), close) << tick.station;
    const Page across{attribute(ticks[i], "x2") - attribute(ticks[i], "x1"),
                      attribute(ticks[i], "y2") - attribute(ticks[i], "y1")};
    // With x east and y down, the direction of travel on the page is (-right.northing,
    // -right.easting), and its dot product with the tick is zero when the two are square. On the
    // first tangent, heading east, right is (-1, 0) and the direction (1, 0), so the tick may have
    // no extent in x.
    EXPECT_NEAR(across.x * -tick.right.northing + across.y * -tick.right.easting, 0, 1e-2);  // across the road
  }
  const auto dots = nodes(drawn.document, "//g[@id='plan']//circle[@class='point']");
  ASSERT_EQ(dots.size(), drawing.points.size());
  for (std::size_t i = 0; i < dots.size(); ++i) {
    EXPECT_LT(distance(circleCentre(dots[i]), pageOf(drawn.frame, drawing.points[i].position)), close);
  }
  EXPECT_EQ(nodes(drawn.document, "//g[@id='plan']//path[@class='radius-point']").size(), 2u);
  EXPECT_EQ(nodes(drawn.document, "//g[@id='plan']//g[@class='radius-lines']/line").size(), 4u);
  EXPECT_EQ(nodes(drawn.document, "//g[@id='plan']//g[@class='north-arrow']").size(), 1u);
}

TEST(PlanView, LabelsNameThePointsAndStationsWithoutHidingEachOther) {
  const roadplot::Drawing drawing = exampleDrawing();
  const Drawn drawn = draw(drawing);
  const std::vector<std::string> labels = texts(drawn.document, "plan-labels");
  // The arc lengths are radius times pi/4: 300 gives 235.619 and 250 gives 196.350. The road ends
  // at 300 + 235.619 + 400 + 196.350 + 300 = 1431.969, so its last hundred is 14+00.00.
  const std::vector<std::string> expected = {"1 start", "2 PC", "3 RP", "4 PT", "5 PC", "6 RP", "7 PT", "8 end",
                                             "0+00.00", "1+00.00", "7+00.00", "14+00.00",
                                             "R 300.000", "L 235.619", "\u0394 45\u00b000'00\"", "R 250.000", "L 196.350"};
  // The labels may hold more than these and in another order; a label left out for want of room
  // would fail here.
  for (const std::string& text : expected) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  }
  expectNoTextOverlaps(drawn.document);
  EXPECT_EQ(texts(drawn.document, "point-labels"), (std::vector<std::string>{"11", "12", "13"}));
}

// The curve data stands beside its arc, on the side of its radius point.
TEST(PlanView, CurveDataBesideEachArc) {
  roadplot::Drawing d;
  // Rounding the seconds by themselves would write 29°59'60"; the carry has to run through the
  // minutes into the degrees.
  const double angle = (29 + 59.0 / 60 + 59.6 / 3600) * pi / 180;  // 29°59'59.6": 30°00'00" to the second
  d.elements.push_back(tangent(1, ground(0, -200), 2, ground(0, 0), 0));
  d.elements.push_back(curve(2, ground(0, 0), 3, ground(-400, 0), 4, +1, angle, 200));
  const Drawn drawn = draw(d);
  const auto lines = nodes(drawn.document, "//g[@class='plan-labels']/g[not(@class='halo')]/text");
  std::vector<std::string> texts;
  for (const pugi::xml_node& t : lines) texts.push_back(t.child_value());
  // No text is filtered out between `lines` and `texts`, so an index into one serves the other.
  // The radius, length and angle are expected as neighbours in that order.
  const auto at = std::find(texts.begin(), texts.end(), "R 400.000");
  ASSERT_NE(at, texts.end());
  ASSERT_LT(at + 2, texts.end());
  // The length comes from the unrounded angle: 209.439, where a full 30 degrees would give
  // 209.440.
  EXPECT_EQ(at[1], "L " + text::threeDecimalText(400 * angle));
  EXPECT_EQ(at[2], "\u0394 30\u00b000'00\"");
  // Between the arc's middle and the radius point.
  const Page label = {attribute(lines[static_cast<std::size_t>(at - texts.begin())], "x"),
                      attribute(lines[static_cast<std::size_t>(at - texts.begin())], "y")};
  // The curve starts due north of its radius point, so its middle lies at half the central angle
  // clockwise from north.
  const double a = angle / 2;
  const Page middle = pageOf(drawn.frame, ground(-400 + 400 * std::cos(a), 400 * std::sin(a)));
  const Page centre = pageOf(drawn.frame, ground(-400, 0));
  EXPECT_LT(distance(label, centre), distance(middle, centre));
  EXPECT_LT(distance(label, middle), 20);
}

// Grid lines at round northings and eastings across the frame, their values
// inside it: northings at the left, just above their lines, eastings at the
// bottom, just right of theirs.
TEST(PlanView, CoordinateGridWithItsValuesAtTheFrame) {
  const Drawn drawn = draw(exampleDrawing());
  const roadplot::Box& box = drawn.frame.box();
  const auto northings = nodes(drawn.document, "//g[@class='coordinate-grid']/line[@class='northing']");
  const auto eastings = nodes(drawn.document, "//g[@class='coordinate-grid']/line[@class='easting']");
  // Every multiple of 100 whose line crosses the frame, in order.
  for (auto [lines, north] : {std::pair{northings, true}, std::pair{eastings, false}}) {
    ASSERT_GE(lines.size(), 4u);
    std::vector<double> values;
    for (const pugi::xml_node& line : lines) {
      const Page a{attribute(line, "x1"), attribute(line, "y1")}, b{attribute(line, "x2"), attribute(line, "y2")};
      EXPECT_LT(distance(a, b), std::max(box.width, box.height) + close);
      // One end is enough, since a grid line keeps the same northing or easting along its whole
      // length.
      const roadplot::Ground g = drawn.frame.toGround({a.x, a.y});
      values.push_back(north ? g.northing : g.easting);
    }
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], values[0] + 100.0 * static_cast<double>(i), 0.01);
    // The spacing on the page, used just in the failure message.
    const double step = 100 * drawn.frame.scale();
    // The lines one interval before the first and after the last must fall outside the frame,
    // which shows that none is missing at either edge. A lower northing has a larger y, so the
    // line before the first northing lies below the bottom.
    const double first = north ? pageOf(drawn.frame, ground(values.front() - 100, 0)).y
                               : pageOf(drawn.frame, ground(0, values.front() - 100)).x;
    const double last = north ? pageOf(drawn.frame, ground(values.back() + 100, 0)).y
                              : pageOf(drawn.frame, ground(0, values.back() + 100)).x;
    EXPECT_TRUE(north ? first > box.bottom() && last < box.top : first < box.left && last > box.right()) << step;
  }
  std::size_t north = 0, east = 0;
  for (const pugi::xml_node& t : nodes(drawn.document, "//g[@class='grid-values']/g[not(@class='halo')]/text")) {
    const std::string text = t.child_value();
    // Skips the letter N or E and the character after it.
    const double value = std::stod(text.substr(2));
    EXPECT_EQ(std::fmod(value, 100), 0) << text;
    const Page at{attribute(t, "x"), attribute(t, "y")};
    // A small box standing on the baseline at the text's anchor, so this tests where the value
    // begins and not its whole width.
    EXPECT_TRUE(box.contains({at.x, at.y - 2, 1, 2})) << text;
    if (text[0] == 'N') {
      ++north;
      EXPECT_LT(at.x, box.left + 2) << text;
      const double line = pageOf(drawn.frame, ground(value, 0)).y;
      // Page y grows downward, so a positive difference puts the baseline above the line.
      EXPECT_GT(line - at.y, 0.5) << text;
      EXPECT_LT(line - at.y, 1.5) << text;
    } else {
      ++east;
      EXPECT_EQ(text[0], 'E');
      EXPECT_GT(at.y, box.bottom() - 2) << text;
      const double line = pageOf(drawn.frame, ground(0, value)).x;
      EXPECT_GT(at.x - line, 0.5) << text;
      EXPECT_LT(at.x - line, 1.5) << text;
    }
  }
  EXPECT_GE(north, 5u);  // the scale bar may take the lowest places
  EXPECT_GE(east, 12u);
}

TEST(PlanView, PointsGoUnlabelledPastFiveHundred) {
  roadplot::Drawing drawing = exampleDrawing();
  drawing.points.clear();
  // 501 points, one past the limit, each a step south-east of the last.
  for (int i = 0; i < 501; ++i) drawing.points.push_back({1000 + i, ground(4990 - i, 5000 + i), 100, std::nullopt});
  const Drawn drawn = draw(drawing);
  EXPECT_EQ(nodes(drawn.document, "//g[@id='plan']//circle[@class='point']").size(), 501u);
  EXPECT_TRUE(texts(drawn.document, "point-labels").empty());
  drawing.points.pop_back();
  // At exactly 500 the labels are back. The points are crowded, so the test asks for some labels
  // and not for all 500.
  EXPECT_FALSE(texts(draw(drawing).document, "point-labels").empty());
}

TEST(BaselinePoints, RolesFromTheElementsThatMeetThere) {
  roadplot::Drawing d = exampleDrawing();
  std::vector<std::string> roles;
  for (const roadplot::BaselinePoint& p : roadplot::baselinePoints(d.elements)) roles.push_back(p.role);
  EXPECT_EQ(roles, (std::vector<std::string>{"start", "PC", "RP", "PT", "PC", "RP", "PT", "end"}));

  // Curve into curve, either way, and tangent into tangent.
  const auto right = curve(1, ground(0, 0), 2, ground(-100, 0), 3, +1, pi / 4, 0);
  const auto compound = curve(3, right.end, 4, ground(right.centre.northing, right.centre.easting), 5, +1, pi / 4, 0);
  // The side alone is flipped; end and centre stay those of the compound curve. The PRC expected
  // below thus follows from the sides of the two elements, not from their geometry.
  auto reverse = compound;
  reverse.side = -1;
  const auto t1 = tangent(5, compound.end, 6, ground(0, 900), 0);
  const auto t2 = tangent(6, ground(0, 900), 7, ground(50, 1000), 0);
  roles.clear();
  for (const auto& p : roadplot::baselinePoints({right, compound, t1, t2})) roles.push_back(p.role);
  // A road that opens with a curve begins with PC in place of start. The point shared by two
  // elements is listed once, and a radius point comes between the ends of its curve.
  EXPECT_EQ(roles, (std::vector<std::string>{"PC", "RP", "PCC", "RP", "PT", "PI", "end"}));
  // Index 2 is the shared point, after the first curve's PC and RP.
  EXPECT_EQ(roadplot::baselinePoints({right, reverse})[2].role, "PRC");
  EXPECT_TRUE(roadplot::baselinePoints({}).empty());
}

}  // namespace
