/*
 * Draws the plan as SVG inside the frame's box and then labels it. Ground positions reach the page
 * through PlanFrame::toPage, and ground directions through pageDirection, which flips northing
 * because page y grows downward. drawPlan first writes the line work in a clipped group, then sets
 * up one LabelBoard that the label functions share. Whatever reserves or takes space on that board
 * earlier limits what comes later, so the order of calls decides which labels win their place.
 * Elements drawn inside a group inherit its stroke and fill, so each open needs its matching
 * close.
 */
#include "roadplot/plan_view.hpp"

#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"
#include "common/text/text_forms.hpp"
#include "roadplot/labels.hpp"

namespace roadplot {
namespace {

constexpr double pi = 3.141592653589793;
// Shared by drawTicks, reserveRoad and tickLabels, so the tick drawn, the space kept free for it
// and the distance of its label agree.
constexpr double tickHalfLength = 2.5;  // each side of the baseline
// Also half the side of the square that baselineLabels reserves, so changing it moves the labels
// along with the markers.
constexpr double markerRadius = 1.0;
constexpr double pointRadius = 0.55;
constexpr double leastGridSpacing = 25.0;  // page units between the coordinate grid's lines
constexpr double gridValueSize = 2.2;

// Moves p along d. The factor is a distance in page units only when d has length one.
svg::Point plus(svg::Point p, svg::Point d, double times) { return {p.x + d.x * times, p.y + d.y * times}; }
svg::Point reversed(svg::Point d) { return {-d.x, -d.y}; }

// The page direction of a ground direction (north up, east right).
svg::Point pageDirection(Ground d) { return {d.easting, -d.northing}; }

// The square that just holds a circle of radius half around p, since the board reserves boxes and
// not circles.
Box around(svg::Point p, double half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

void drawCoordinateGrid(svg::Writer& writer, const CoordinateGrid& grid, const PlanFrame& frame) {
  const Box& box = frame.box();
  writer.open("g", {{"class", "coordinate-grid"}, {"stroke", "#d0d0d0"}, {"stroke-width", 0.15}});
  for (double n : grid.northings) {
    // With north up and no rotation, a northing alone fixes y, so the easting of 0 is a mere
    // placeholder; the eastings below use the same device.
    const double y = frame.toPage({n, 0}).y;
    writer.element("line", {{"class", "northing"}, {"x1", box.left}, {"y1", y}, {"x2", box.right()}, {"y2", y}});
  }
  for (double e : grid.eastings) {
    const double x = frame.toPage({0, e}).x;
    writer.element("line", {{"class", "easting"}, {"x1", x}, {"y1", box.top}, {"x2", x}, {"y2", box.bottom()}});
  }
  writer.close();
}

// Joins each arc's centre to its two ends. A centre far outside the frame still gets its lines,
// and the clipped group they are written in cuts them at the edge.
void drawRadiusLines(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame) {
  writer.open("g", {{"class", "radius-lines"}, {"stroke", "#808080"}, {"stroke-width", 0.18},
                    {"stroke-dasharray", "1.2 0.8"}});
  for (const PlanElement& e : drawing.elements) {
    if (!e.curve) continue;
    const svg::Point c = frame.toPage(e.centre);
    for (Ground end : {e.start, e.end}) {
      const svg::Point p = frame.toPage(end);
      writer.element("line", {{"x1", c.x}, {"y1", c.y}, {"x2", p.x}, {"y2", p.y}});
    }
  }
  writer.close();
}

void drawBaseline(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame) {
  writer.open("g", {{"class", "baseline"}, {"stroke", "black"}, {"stroke-width", 0.5}, {"fill", "none"},
                    {"stroke-linecap", "round"}});
  for (const PlanElement& e : drawing.elements) {
    // One path per element rather than one for the whole road, so that arcs and tangents carry
    // their own class.
    writer.element("path", {{"class", e.curve ? "arc" : "tangent"}, {"d", elementPath(e, frame).data()}});
  }
  writer.close();
}

void drawTicks(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame) {
  writer.open("g", {{"class", "ticks"}, {"stroke", "black"}, {"stroke-width", 0.3}});
  for (const StationTick& tick : drawing.ticks) {
    const svg::Point p = frame.toPage(tick.position);
    // The direction is turned to the page but not scaled, so a tick keeps its printed length at
    // every plan scale: 2.5 to each side, 5 in all, when tick.right has length one.
    const svg::Point right = pageDirection(tick.right);
    const svg::Point a = plus(p, right, -tickHalfLength), b = plus(p, right, tickHalfLength);
    writer.element("line", {{"class", "tick"}, {"x1", a.x}, {"y1", a.y}, {"x2", b.x}, {"y2", b.y}});
  }
  writer.close();
}

void drawPoints(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame) {
  writer.open("g", {{"class", "points"}, {"fill", "#b22222"}});
  for (const PlotPoint& point : drawing.points) {
    const svg::Point p = frame.toPage(point.position);
    writer.element("circle", {{"class", "point"}, {"cx", p.x}, {"cy", p.y}, {"r", pointRadius}});
  }
  writer.close();
}

// A cross centred on c, with arms of 1.2 against the circle radius of 1.0 of the other markers. It
// sets no stroke itself and takes the one of the group that drawBaselinePoints has open.
void drawRadiusPoint(svg::Writer& writer, svg::Point c) {
  const double d = markerRadius * 1.2;
  svg::Path cross;
  cross.moveTo({c.x - d, c.y}).lineTo({c.x + d, c.y}).moveTo({c.x, c.y - d}).lineTo({c.x, c.y + d});
  writer.element("path", {{"class", "radius-point"}, {"d", cross.data()}});
}

void drawBaselinePoints(svg::Writer& writer, const std::vector<BaselinePoint>& points, const PlanFrame& frame) {
  writer.open("g", {{"class", "baseline-points"}, {"stroke", "black"}, {"stroke-width", 0.3}, {"fill", "white"}});
  for (const BaselinePoint& point : points) {
    const svg::Point p = frame.toPage(point.position);
    // A radius point lies off the road, so it gets a cross instead of a circle. Points outside the
    // frame are written too and are cut off by the clip.
    if (point.role == "RP") {
      drawRadiusPoint(writer, p);
    } else {
      writer.element("circle", {{"class", "baseline-point"}, {"cx", p.x}, {"cy", p.y}, {"r", markerRadius}});
    }
  }
  writer.close();
}

void drawNorthArrow(svg::Writer& writer, svg::Point tip, LabelBoard& board) {
  // Two mirrored halves share the edge from the tip to the notch 12 below it, and their feet lie 3
  // to either side and 14 below. The first is filled black and the second white.
  svg::Path half, outline;
  half.moveTo(tip).lineTo({tip.x, tip.y + 12}).lineTo({tip.x + 3, tip.y + 14}).close();
  outline.moveTo(tip).lineTo({tip.x - 3, tip.y + 14}).lineTo({tip.x, tip.y + 12}).close();
  writer.open("g", {{"class", "north-arrow"}, {"stroke", "black"}, {"stroke-width", 0.3},
                    {"stroke-linejoin", "round"}});
  writer.element("path", {{"d", half.data()}, {"fill", "black"}});
  writer.element("path", {{"d", outline.data()}, {"fill", "white"}});
  writer.text("text", {{"x", tip.x}, {"y", tip.y - 1.5}, {"font-family", "sans-serif"}, {"font-size", 4.5},
                       {"text-anchor", "middle"}, {"stroke", "none"}, {"fill", "black"}},
              "N");
  writer.close();
  // Covers the arrow and its letter: from 6.5 above the tip, where the 4.5 high N on its baseline
  // at 1.5 still fits, to 14.5 below it, just past the feet.
  board.reserve({tip.x - 4, tip.y - 6.5, 8, 21});
}

// A ground length, with the unit's symbol when it is known.
std::string lengthText(double length, const Drawing& drawing) {
  std::string text = svg::number(length);
  // The unit pointer is null when the unit is not known, and the bare number is then written.
  if (drawing.unit != nullptr) text.append(" ").append(drawing.unit->symbol);
  return text;
}

void drawScaleBar(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame, LabelBoard& board) {
  const ScaleBar bar = scaleBarFor(frame);
  // Width of one part on the page. The ground length is divided first and then scaled, so the bar
  // agrees with the plan at its chosen sheet scale.
  const double part = bar.length / bar.parts * frame.scale();
  const svg::Point start{frame.box().left + 6, frame.box().bottom() - 9};
  writer.open("g", {{"class", "scale-bar"}, {"stroke", "black"}, {"stroke-width", 0.25}});
  for (int i = 0; i < bar.parts; ++i) {
    writer.element("rect", {{"x", start.x + i * part}, {"y", start.y}, {"width", part}, {"height", 1.5},
                            {"fill", i % 2 == 0 ? "black" : "white"}});
  }
  // The nested group switches the stroke off, as the text would otherwise inherit the outline of
  // the bar's rectangles.
  writer.open("g", {{"font-family", "sans-serif"}, {"font-size", 2.5}, {"text-anchor", "middle"},
                    {"stroke", "none"}, {"fill", "black"}});
  // Runs one step further than the rectangles because the parts have one more boundary than their
  // number. A bar of 100 in 4 parts reads 0, 25, 50, 75 and 100, with the unit on the last figure
  // alone.
  for (int i = 0; i <= bar.parts; ++i) {
    const double length = bar.length / bar.parts * i;
    writer.text("text", {{"x", start.x + i * part}, {"y", start.y - 1}},
                i == bar.parts ? lengthText(length, drawing) : svg::number(length));
  }
  writer.text("text", {{"x", start.x}, {"y", start.y + 5}, {"text-anchor", "start"}},
              "station ticks every " + lengthText(drawing.tickInterval, drawing));
  writer.close();
  writer.close();
  // Reaches from 4 above the bar, over the figures, to 6 below it, past the line about the tick
  // interval. The 8 beyond the bar's right end leave room for the unit after the last figure.
  board.reserve({start.x - 4, start.y - 4, bar.parts * part + 12, 10});
}

// Keeps labels off the baseline and the ticks across it.
void reserveRoad(LabelBoard& board, const Drawing& drawing, const PlanFrame& frame) {
  constexpr double step = 1.0, half = 0.4;
  for (const PlanElement& e : drawing.elements) {
    const svg::Point a = frame.toPage(e.start);
    // The side gives the sweep its sign, as in elementPath, where a side above zero means a
    // clockwise arc. With the wrong sign the trace would follow the other way round the circle and
    // leave the drawn arc unprotected.
    board.reserveTrace(e.curve ? traceArc(frame.toPage(e.centre), a, e.side * e.centralAngle, step)
                               : traceLine(a, frame.toPage(e.end), step),
                       half);
  }
  for (const StationTick& tick : drawing.ticks) {
    const svg::Point p = frame.toPage(tick.position), right = pageDirection(tick.right);
    // These must be the same end points as in drawTicks, or labels could run over the ticks.
    board.reserveTrace(traceLine(plus(p, right, -tickHalfLength), plus(p, right, tickHalfLength), step), half);
  }
}

// Offers each station label two places, left of the road first and then right, starting 1 beyond
// the tick's end, that is 3.5 from the baseline. The text runs away from the road on either side.
std::vector<Label> tickLabels(const Drawing& drawing, const PlanFrame& frame, LabelBoard& board) {
  std::vector<Label> labels;
  for (const StationTick& tick : drawing.ticks) {
    const svg::Point p = frame.toPage(tick.position);
    const svg::Point right = pageDirection(tick.right), left = reversed(right);
    const std::string text = text::stationText(tick.station);
    const double clear = tickHalfLength + 1;
    placeInto(labels, board,
              {labelToward(text, plus(p, left, clear), left, 2.5), labelToward(text, plus(p, right, clear), right, 2.5)});
  }
  return labels;
}

std::vector<Label> pointLabels(const Drawing& drawing, const PlanFrame& frame, LabelBoard& board) {
  std::vector<Label> labels;
  // Above the limit no point gets a number, and the dots are not reserved either.
  if (drawing.points.size() > mostLabelledPoints) return labels;
  // All dots are reserved before the first number is placed; in a single loop an early number
  // could cover the dot of a later point.
  for (const PlotPoint& point : drawing.points) board.reserve(around(frame.toPage(point.position), pointRadius));
  for (const PlotPoint& point : drawing.points) {
    // Close to the dot first, then further out where the road or a tick is in the way.
    std::vector<Label> places;
    for (double gap : {1.0, 2.5, 4.0, 6.0}) {
      const std::vector<Label> ring = placesAround({std::to_string(point.number)}, frame.toPage(point.position), 2.0, gap);
      places.insert(places.end(), ring.begin(), ring.end());
    }
    placeInto(labels, board, places);
  }
  return labels;
}

// The baseline points' numbers and roles, first on the board after the
// markers and the road itself. A radius point far off stays beyond the frame,
// unlabelled.
std::vector<Label> baselineLabels(const std::vector<BaselinePoint>& points, const Drawing& drawing,
                                  const PlanFrame& frame, LabelBoard& board) {
  std::vector<BaselinePoint> shown;
  for (const BaselinePoint& point : points) {
    // The whole marker must lie in the box, so a point less than 1 from the edge gets no label
    // although part of its marker may show.
    if (frame.box().contains(around(frame.toPage(point.position), markerRadius))) shown.push_back(point);
  }
  // A loop of its own, so that the label of one point cannot take the place of another point's
  // marker.
  for (const BaselinePoint& point : shown) board.reserve(around(frame.toPage(point.position), markerRadius));
  // The road is reserved here for the whole plan: the curve data, station, grid and point labels
  // keep clear of it only because drawPlan calls this function before theirs.
  reserveRoad(board, drawing, frame);
  std::vector<Label> labels;
  for (const BaselinePoint& point : shown) {
    const std::string text = std::to_string(point.number) + " " + point.role;
    placeInto(labels, board, placesAround({text}, frame.toPage(point.position), 3.0, 2.0));
  }
  return labels;
}

// A central angle in degrees, minutes and whole seconds: 45°00'00".
std::string deltaText(double radians) {
  // Rounding comes before the split so that seconds carry over: 44°59'59.7" is 161999.7 seconds,
  // rounds to 162000 and reads 45°00'00", where rounding the last part alone would give 60
  // seconds. The angle is expected not to be negative.
  const auto seconds = static_cast<long long>(std::nearbyint(radians * 180.0 / pi * 3600.0));
  const auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(seconds / 3600) + "\u00b0" + twoDigits(seconds / 60 % 60) + "'" + twoDigits(seconds % 60) + "\"";
}

// Radius, length and central angle of each curve, inside the arc's middle
// towards its radius point, else outside it, as near to the arc as is free.
std::vector<Label> curveDataLabels(const Drawing& drawing, const PlanFrame& frame, LabelBoard& board) {
  std::vector<Label> labels;
  for (const PlanElement& e : drawing.elements) {
    if (!e.curve) continue;
    // Azimuth of the arc's start seen from its centre, clockwise from north, hence easting before
    // northing in atan2.
    const double a0 = math::atan2(e.start.easting - e.centre.easting, e.start.northing - e.centre.northing);
    // Half the signed sweep further on lies the middle of the arc. With the start due north of the
    // centre, a side of 1 and a quarter turn, the middle is at 45 degrees, to the north-east.
    const double middle = a0 + e.side * e.centralAngle / 2;
    const Ground outward{math::cos(middle), math::sin(middle)};
    const svg::Point m = frame.toPage({e.centre.northing + e.radius * outward.northing,
                                       e.centre.easting + e.radius * outward.easting});
    const svg::Point out = pageDirection(outward);
    // The arc length is radius times angle, which holds because the angle is in radians: a radius
    // of 100 and a quarter turn give L 157.080.
    const std::vector<std::string> lines{"R " + text::threeDecimalText(e.radius),
                                         "L " + text::threeDecimalText(e.radius * e.centralAngle),
                                         "\u0394 " + deltaText(e.centralAngle)};
    std::vector<Label> places;
    // Six places in order of preference: 7, 11 and 16 from the arc towards the centre, then the
    // same distances on the outer side.
    for (double side : {-1.0, 1.0}) {
      for (double away : {7.0, 11.0, 16.0}) places.push_back(centredLabel(lines, plus(m, out, side * away), 2.5));
    }
    placeInto(labels, board, places);
  }
  return labels;
}

// Northings up the left side of the frame, each just above its line, and
// eastings along the bottom, each just right of its line.
std::vector<Label> gridValueLabels(const CoordinateGrid& grid, const PlanFrame& frame, LabelBoard& board) {
  const Box& box = frame.box();
  std::vector<Label> labels;
  for (double n : grid.northings) {
    const svg::Point at{box.left + 1.5, frame.toPage({n, 0}).y - 0.9};
    // A grid value has a single place, as it must stay beside its own line; where that is taken,
    // the value is left out.
    placeInto(labels, board, {{{"N " + svg::number(n)}, at, Anchor::start, gridValueSize}});
  }
  for (double e : grid.eastings) {
    const svg::Point at{frame.toPage({0, e}).x + 0.9, box.bottom() - 1.5};
    placeInto(labels, board, {{{"E " + svg::number(e)}, at, Anchor::start, gridValueSize}});
  }
  return labels;
}

}  // namespace

svg::Path elementPath(const PlanElement& element, const PlanFrame& frame) {
  const svg::Point a = frame.toPage(element.start), b = frame.toPage(element.end);
  svg::Path path;
  path.moveTo(a);
  if (!element.curve) {
    path.lineTo(b);
    return path;
  }
  // The radius has to be scaled like the end points, as the arc command takes page units.
  const double r = element.radius * frame.scale();
  const bool clockwise = element.side > 0;  // north up keeps the turn's sense on the page
  // SVG draws nothing for an arc whose two ends coincide. The angle is tested as well because the
  // ends of a very short curve can also fall within 0.001 of each other, and that curve must not
  // become a circle.
  if (element.centralAngle > pi && math::lengthOf(b.x - a.x, b.y - a.y) < 1e-3) {
    // A whole circle: two half turns through the point opposite the PC.
    const svg::Point c = frame.toPage(element.centre);
    // The opposite point is the start mirrored in the centre: a start at x 10 with the centre at x
    // 5 gives x 0. Both halves turn the same way, so together they close the circle.
    path.arcTo(r, false, clockwise, {2 * c.x - a.x, 2 * c.y - a.y}).arcTo(r, false, clockwise, b);
  } else {
    // Two arcs of the same radius and sense join the ends, and the large flag picks the one over
    // half a turn: set for 270 degrees, clear for 90.
    path.arcTo(r, element.centralAngle > pi, clockwise, b);
  }
  return path;
}

void drawPlan(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame) {
  const Box& box = frame.box();
  writer.open("g", {{"id", "plan"}});
  // Ids count for the whole SVG document, so this one must match the clip-path reference below and
  // differ from the profile's clip id.
  writer.open("clipPath", {{"id", "plan-area"}});
  writer.element("rect", {{"x", box.left}, {"y", box.top}, {"width", box.width}, {"height", box.height}});
  writer.close();
  // Written outside the clipped group, since the clip would cut away the outer half of the frame's
  // line.
  writer.element("rect", {{"class", "frame"}, {"x", box.left}, {"y", box.top}, {"width", box.width},
                          {"height", box.height}, {"fill", "none"}, {"stroke", "black"}, {"stroke-width", 0.35}});
  const std::vector<BaselinePoint> points = baselinePoints(drawing.elements);
  // Computed once for both the lines and their values, so that every value belongs to a drawn
  // line.
  const CoordinateGrid grid = coordinateGrid(frame, leastGridSpacing);
  writer.open("g", {{"clip-path", "url(#plan-area)"}});
  drawCoordinateGrid(writer, grid, frame);
  drawRadiusLines(writer, drawing, frame);
  drawBaseline(writer, drawing, frame);
  drawTicks(writer, drawing, frame);
  drawPoints(writer, drawing, frame);
  drawBaselinePoints(writer, points, frame);
  writer.close();
  // From here on order is priority. The arrow and the scale bar cannot move, so they reserve their
  // space before any label is placed.
  LabelBoard board(box);
  drawNorthArrow(writer, {box.right() - 10, box.top + 9}, board);
  drawScaleBar(writer, drawing, frame, board);
  std::vector<Label> important = baselineLabels(points, drawing, frame, board);
  // The elements of a braced list are evaluated from left to right, so the curve data get their
  // places before the station labels.
  for (const std::vector<Label>& more : {curveDataLabels(drawing, frame, board), tickLabels(drawing, frame, board)}) {
    important.insert(important.end(), more.begin(), more.end());
  }
  writeLabels(writer, important, "black", "plan-labels");
  // Grid values and then point numbers come last and take what space is left, so a crowded sheet
  // loses these before the labels of the road.
  writeLabels(writer, gridValueLabels(grid, frame, board), "#606060", "grid-values");
  writeLabels(writer, pointLabels(drawing, frame, board), "#b22222", "point-labels");
  writer.close();
}

}  // namespace roadplot
