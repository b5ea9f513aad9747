/*
 * Checks the profile half of the sheet, and then the sheet as a whole, by parsing the SVG and
 * comparing marks with positions worked by hand from the example's four PVIs. Most tests take the
 * ProfileFrame from sheetLayout and put station and elevation through it to get the expected page
 * point; the fitting test builds frames itself with other profiles and exaggerations. Curves,
 * marks and labels are thus tied to the same design figures: grades of +1.2%, -0.6% and +0.455%,
 * with vertical curves of 200 and 160 about the two inner PVIs. The last test covers how plan,
 * profile and title block share the page.
 */
#include "roadplot/profile_view.hpp"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "roadplot/example_drawing.hpp"
#include "roadplot/sheet.hpp"
#include "roadplot/svg_reading.hpp"

namespace {

using namespace roadplot_testing;

constexpr double close = 0.002;

Page pageOf(const roadplot::ProfileFrame& frame, double station, double elevation) {
  const svg::Point p = frame.toPage(station, elevation);
  return {p.x, p.y};
}

// A quadratic Bezier from the segment's start, with the control point in values 0 and 1 and the
// end in 2 and 3. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
Page bezierAt(const Segment& q, double t) {
  const std::vector<double>& v = q.command.values;
  const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
  return {a * q.from.x + b * v[0] + c * v[2], a * q.from.y + b * v[1] + c * v[3]};
}

// The example's profile worked by hand: the elevation on the vertical curve
// of PVI k (back grade g1, ahead grade g2, length L) at station s.
double onCurve(double pviStation, double pviElevation, double g1, double g2, double length, double s) {
  // x runs from the BVC, half the length before the PVI, and grades are ratios, not percentages.
  // At station 500 of the first curve x is 100, so the elevation is 106 - 1.2 + 1.2 - 0.45 =
  // 105.55.
  const double x = s - (pviStation - length / 2);
  return pviElevation - g1 * length / 2 + g1 * x - (g1 - g2) / (2 * length) * x * x;
}

TEST(ProfileView, EachVerticalCurveIsTheBezierFromBvcToEvcAboutThePvi) {
  const roadplot::Drawing drawing = exampleDrawing();
  // The layout holds a frame because the example has PVIs; with an empty profile there is none to
  // dereference.
  const roadplot::ProfileFrame frame = *roadplot::sheetLayout(drawing).profile;
  const pugi::xml_document document = parseSvg(roadplot::drawingSvg(drawing));
  const auto line = nodes(document, "//g[@id='profile']//path[@class='profile-line']");
  ASSERT_EQ(line.size(), 1u);
  std::vector<Segment> curves;
  for (const Segment& s : segmentsOf(line[0].attribute("d").value())) {
    // The grade line is a single path, and its straight parts are passed over here. The first and
    // last PVI have length 0 and so no curve, which leaves two.
    if (s.command.letter == 'Q') curves.push_back(s);
  }
  ASSERT_EQ(curves.size(), 2u);
  struct Curve {
    double station, elevation, g1, g2, length;
  };
  // Grades from the PVIs: 6 up in 500 is 0.012, 3 down in 500 is -0.006 and 2 up in 440 is the
  // last.
  const Curve expected[] = {{500, 106, 0.012, -0.006, 200}, {1000, 103, -0.006, 2.0 / 440, 160}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Curve& c = expected[i];
    const double bvc = c.station - c.length / 2, evc = c.station + c.length / 2;
    const std::vector<double>& v = curves[i].command.values;
    // For the first curve the BVC is at 400, 106 - 0.012 * 100 = 104.8, and the EVC at 600, 105.4.
    // The control point is the PVI itself, where the two grades meet.
    EXPECT_LT(distance(curves[i].from, pageOf(frame, bvc, c.elevation - c.g1 * c.length / 2)), close) << i;
    EXPECT_LT(distance({v[0], v[1]}, pageOf(frame, c.station, c.elevation)), close) << i;
    EXPECT_LT(distance({v[2], v[3]}, pageOf(frame, evc, c.elevation + c.g2 * c.length / 2)), close) << i;
    for (double t : {0.25, 0.5, 0.8}) {  // the parabola itself, not only its ends
      // The PVI lies halfway between BVC and EVC in station, so station runs evenly with t and the
      // Bezier can be compared with the parabola at the same s.
      const double s = bvc + t * c.length;
      EXPECT_LT(distance(bezierAt(curves[i], t), pageOf(frame, s, onCurve(c.station, c.elevation, c.g1, c.g2, c.length, s))),
                close) << i << " at " << t;
    }
  }
  const auto pvis = nodes(document, "//g[@id='profile']//circle[@class='pvi']");
  ASSERT_EQ(pvis.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(distance(circleCentre(pvis[i]), pageOf(frame, drawing.profile[i].station, drawing.profile[i].elevation)),
              close);
  }
  const auto elevations = nodes(document, "//g[@id='profile']//circle[@class='point-elevation']");
  ASSERT_EQ(elevations.size(), 2u);  // point 13 has neither station nor elevation
  // Point 12, the second of the two points with both a station and an elevation.
  EXPECT_LT(distance(circleCentre(elevations[1]), pageOf(frame, 200, 102.4)), close);
}

TEST(ProfileView, ExaggeratedVerticallyAndFittedToItsRoom) {
  roadplot::Drawing drawing = exampleDrawing();
  struct Case {
    double exaggeration;
    std::vector<roadplot::Pvi> profile;
  };
  const std::vector<Case> cases = {
      {10, drawing.profile},
      {2.5, drawing.profile},
      {10, {{0, 100, 0}, {600, 400, 300}, {1500, 120, 0}}},  // steep: the scales shrink to fit
      {1, {{0, 50, 0}, {1500, 50, 0}}},                      // flat: rows added to its least height
  };
  for (const Case& c : cases) {
    drawing.exaggeration = c.exaggeration;
    drawing.profile = c.profile;
    // 390 and 100 are the width and height the grid may fill. The road's elements stay those of
    // the example while the profile changes.
    const roadplot::ProfileFrame frame(drawing, 26, 0, 390, 100);
    SCOPED_TRACE(testing::Message() << "exaggeration " << c.exaggeration << ", " << c.profile.size() << " PVIs");
    // The exaggeration has to hold even where the scales shrink to fit, so both must shrink
    // together.
    EXPECT_NEAR(frame.verticalScale() / frame.horizontalScale(), c.exaggeration, 1e-9);
    EXPECT_LE(frame.grid().width, 390 + 1e-9);
    EXPECT_LE(frame.grid().height, 100 + 1e-9);
    EXPECT_GE(frame.grid().height, roadplot::leastProfileHeight - 1e-9);
    EXPECT_GE(frame.elevationInterval() * frame.verticalScale(), 5 - 1e-9);  // grid rows apart enough to label
    // A vertical curve stays within the triangle of its BVC, PVI and EVC, so a frame that holds
    // the PVIs holds the whole grade line.
    for (const roadplot::Pvi& pvi : c.profile) {
      EXPECT_GE(pvi.elevation, frame.lowElevation());
      EXPECT_LE(pvi.elevation, frame.highElevation());
    }
    EXPECT_LE(frame.firstStation(), 0);
    // The grid must reach the end of the road, about 1431.97, whatever station the last PVI has.
    EXPECT_GE(frame.lastStation(), drawing.elements.back().endStation);
  }
}

TEST(ProfileView, GridAndLabels) {
  const roadplot::Drawing drawing = exampleDrawing();
  const pugi::xml_document document = parseSvg(roadplot::drawingSvg(drawing));
  std::vector<std::string> labels;
  for (const pugi::xml_node& t : nodes(document, "//g[@class='profile-labels']/g[not(@class='halo')]/text")) {
    labels.push_back(t.child_value());
  }
  // K is the curve's length over the change of grade in percent: 200 / 1.8 = 111.1.
  for (const char* text : {"PVI 5+00.00", "EL 106.000", "VCL 200.000, K 111.1", "PVI 14+40.00", "EL 105.000"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  }
  const auto gridLines = nodes(document, "//g[@id='profile']/g[@class='grid']/line");
  const auto gridLabels = nodes(document, "//g[@id='profile']/g[@class='grid-labels']/text");
  // As many labels as grid lines, stations and elevations together.
  EXPECT_EQ(gridLines.size(), gridLabels.size());
  EXPECT_GE(gridLines.size(), 15u + 5u);  // every 100 along, and rows
  std::set<std::string> texts;
  for (const pugi::xml_node& t : gridLabels) texts.insert(t.child_value());
  EXPECT_TRUE(texts.count("0+00.00") && texts.count("14+00.00") && texts.count("105")) << gridLabels.size();
}

// Copies the strings, so the document may be a temporary that ends with the calling statement.
std::vector<std::string> textsOf(const pugi::xml_document& document, const std::string& xpath) {
  std::vector<std::string> found;
  for (const pugi::xml_node& t : nodes(document, xpath)) found.push_back(t.child_value());
  return found;
}

// Matches whole texts, not parts of them.
bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ProfileView, TheDesignIsWrittenBesideTheLine) {
  roadplot::Drawing drawing = exampleDrawing();
  const roadplot::ProfileFrame frame = *roadplot::sheetLayout(drawing).profile;
  const pugi::xml_document document = parseSvg(roadplot::drawingSvg(drawing));
  const std::vector<std::string> labels =
      textsOf(document, "//g[@class='profile-labels']/g[not(@class='halo')]/text");
  // The high point is where the grade reaches zero: 0.012 * 200 / 0.018 = 133.33 past the BVC, so
  // 5+33.33, at 104.8 + 0.8 = 105.6. The low point is 0.006 * 160 / 0.010545 = 91.03 past 9+20.00,
  // so 10+11.03.
  for (const char* text : {"BVC 4+00.00", "EL 104.800", "EVC 6+00.00", "EL 105.400", "BVC 9+20.00", "EL 103.480",
                           "EVC 10+80.00", "EL 103.364", "HIGH PT", "5+33.33", "EL 105.600", "LOW PT", "10+11.03",
                           "+1.200%", "-0.600%", "+0.455%", "VCL 160.000, K 151.7"}) {
    EXPECT_TRUE(holds(labels, text)) << text;
  }
  // The marks: across the line at each BVC and EVC, a dot at the high and the low point.
  const auto ends = nodes(document, "//g[@class='curve-marks']/line");
  ASSERT_EQ(ends.size(), 4u);
  // BVC and EVC of the first curve, then of the second, in the order the marks must be drawn.
  const double endStations[] = {400, 600, 920, 1080}, endElevations[] = {104.8, 105.4, 103.48, 103 + 80 * 2.0 / 440};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(distance(lineMiddle(ends[i]), pageOf(frame, endStations[i], endElevations[i])), close) << i;
  }
  const auto high = nodes(document, "//g[@class='curve-marks']/circle[@class='high-point']");
  ASSERT_EQ(high.size(), 1u);
  EXPECT_LT(distance(circleCentre(high[0]), pageOf(frame, 400 + 400.0 / 3, 105.6)), close);
  EXPECT_EQ(nodes(document, "//g[@class='curve-marks']/circle[@class='low-point']").size(), 1u);

  EXPECT_EQ(textsOf(document, "//g[@class='axis-titles']/text"), (std::vector<std::string>{"Station (m)", "Elevation (m)"}));
  drawing.unit = text::linearUnitNamed("USSurveyFoot");
  EXPECT_EQ(textsOf(parseSvg(roadplot::drawingSvg(drawing)), "//g[@class='axis-titles']/text"),
            (std::vector<std::string>{"Station (US ft)", "Elevation (US ft)"}));
  // A drawing may have no unit; the titles then go without the brackets.
  drawing.unit = nullptr;
  EXPECT_EQ(textsOf(parseSvg(roadplot::drawingSvg(drawing)), "//g[@class='axis-titles']/text"),
            (std::vector<std::string>{"Station", "Elevation"}));
}

TEST(Sheet, PlanAboveProfileOnOnePage) {
  roadplot::Drawing drawing = exampleDrawing();
  const pugi::xml_document document = parseSvg(roadplot::drawingSvg(drawing));
  const pugi::xml_node svg = document.child("svg");
  EXPECT_STREQ(svg.attribute("version").value(), "1.1");
  EXPECT_STREQ(svg.attribute("width").value(), "420mm");
  // 420 units across a width of 420mm make a page unit one millimetre.
  EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 420 297");
  const roadplot::SheetLayout layout = roadplot::sheetLayout(drawing);
  ASSERT_TRUE(layout.profile);
  const roadplot::Box page{0, 0, roadplot::sheetWidth, roadplot::sheetHeight};
  EXPECT_TRUE(page.contains(layout.plan));
  EXPECT_TRUE(page.contains(layout.profile->grid()));
  // y grows downward, so the plan's bottom is above the profile's top.
  EXPECT_LT(layout.plan.bottom(), layout.profile->grid().top);
  // The title block in the bottom right corner, clear of both views.
  EXPECT_TRUE(page.contains(layout.titleBlock));
  EXPECT_GT(layout.titleBlock.left, page.width / 2);
  EXPECT_GT(layout.titleBlock.top, page.height / 2);
  EXPECT_FALSE(layout.titleBlock.overlaps(layout.plan));
  // The profile may share the title block's height on the page, so it has to stop short of it on
  // the left.
  EXPECT_LT(layout.profile->grid().right(), layout.titleBlock.left);

  drawing.profile.clear();
  EXPECT_FALSE(roadplot::sheetLayout(drawing).profile);
  // Without a profile the plan takes over some of its room, but still has to keep clear of the
  // title block.
  EXPECT_GT(roadplot::sheetLayout(drawing).plan.height, layout.plan.height);
  EXPECT_FALSE(roadplot::sheetLayout(drawing).titleBlock.overlaps(roadplot::sheetLayout(drawing).plan));
  EXPECT_TRUE(nodes(parseSvg(roadplot::drawingSvg(drawing)), "//g[@id='profile']").empty());
}

}  // namespace
