/*
 * Works out the sizes and positions of a sheet: round intervals and scales, the ground area a plan
 * must show, and the mapping between ground and page. planExtent gathers the area, PlanFrame fits
 * it into a box at a round scale, and scaleBarFor and coordinateGrid then derive their measures
 * from that frame. Northing grows up the page while page y grows down, so the mapping flips that
 * axis.
 */
#include "roadplot/layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"

namespace roadplot {
namespace {

constexpr double pi = 3.141592653589793;

// Round numbers around value: m x 10^k for m in 1, 2, 5, from a decade below.
std::vector<double> roundNumbersNear(double value) {
  // Gives twelve numbers in ascending order, which both roundAtLeast and roundAtMost depend on.
  // For 37 they run from 1, 2, 5, 10 up to 5000.
  const double decade = math::powerOfTen(math::decadeOf(value) - 1);
  std::vector<double> numbers;
  for (double d = decade, i = 0; i < 4; d *= 10.0, ++i) {
    for (double m : {1.0, 2.0, 5.0}) numbers.push_back(m * d);
  }
  return numbers;
}

// The arc's points furthest north, east, south and west, where it reaches them.
void addArcBulge(GroundExtent& extent, const PlanElement& arc) {
  // With easting as the first argument atan2 gives an azimuth, clockwise from north.
  const double a0 = math::atan2(arc.start.easting - arc.centre.easting, arc.start.northing - arc.centre.northing);
  for (double azimuth : {0.0, pi / 2, pi, 1.5 * pi}) {
    // How far the curve turns from its start before reaching this azimuth, brought into 0 to 2 pi.
    // A clockwise curve starting at 315 degrees reaches north after 45, so with a central angle of
    // 90 north is added, while east, after 135, is not.
    double turned = std::fmod(arc.side > 0 ? azimuth - a0 : a0 - azimuth, 2 * pi);
    if (turned < 0) turned += 2 * pi;
    if (turned <= arc.centralAngle) {
      extent.add({arc.centre.northing + arc.radius * math::cos(azimuth),
                  arc.centre.easting + arc.radius * math::sin(azimuth)});
    }
  }
}

double largerSide(const GroundExtent& extent) { return std::max(extent.width(), extent.height()); }

}  // namespace

bool Box::contains(const Box& inner) const {
  return inner.left >= left && inner.top >= top && inner.right() <= right() && inner.bottom() <= bottom();
}

bool Box::overlaps(const Box& other) const {
  return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
}

double roundAtLeast(double value) {
  for (double n : roundNumbersNear(value)) {
    // The tolerance keeps a value that rounding left a hair above a round number from jumping to
    // the next one. 37 gives 50.
    if (n >= value * (1 - 1e-12)) return n;
  }
  return value;
}

double roundAtMost(double value) {
  double best = value;
  for (double n : roundNumbersNear(value)) {
    // Keeps the last number that fits, so 37 gives 20.
    if (n <= value * (1 + 1e-12)) best = n;
  }
  return best;
}

double sheetScaleAtLeast(double denominator) {
  const double decade = math::powerOfTen(math::decadeOf(denominator));
  // A finer series than 1, 2, 5, so less of the sheet is wasted: 1300 becomes 1500 rather than
  // 2000.
  for (double m : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.5, 10.0}) {
    if (m * decade >= denominator * (1 - 1e-12)) return m * decade;
  }
  return 10.0 * decade;
}

// Gives at most 15 intervals along the road: 1000 / 15 = 66.7 becomes 100. The floor of 0.01 keeps
// a road of no length from asking for an interval of 0.
double tickInterval(double roadLength) { return roundAtLeast(std::max(roadLength / 15.0, 0.01)); }

std::vector<double> tickStations(double first, double last, double interval) {
  std::vector<double> stations;
  // Ticks stand on multiples of the interval, not at steps from first: 130 to 520 by 100 gives
  // 200, 300, 400 and 500. Multiplying k each time avoids the error that repeated adding would
  // build up. The interval must be positive.
  for (double k = std::ceil(first / interval); k * interval <= last; k += 1.0) stations.push_back(k * interval);
  return stations;
}

void GroundExtent::add(Ground g) {
  if (empty) {
    minNorthing = maxNorthing = g.northing;
    minEasting = maxEasting = g.easting;
    empty = false;
    return;
  }
  minNorthing = std::min(minNorthing, g.northing);
  maxNorthing = std::max(maxNorthing, g.northing);
  minEasting = std::min(minEasting, g.easting);
  maxEasting = std::max(maxEasting, g.easting);
}

GroundExtent planExtent(const Drawing& drawing) {
  GroundExtent extent;
  for (const PlanElement& element : drawing.elements) {
    extent.add(element.start);
    extent.add(element.end);
    if (element.curve) addArcBulge(extent, element);
  }
  for (const PlotPoint& point : drawing.points) extent.add(point.position);
  // Measured before any radius point is added, so one accepted centre does not raise the allowance
  // for the next. With a larger side of 400, a centre that stretches it to 700 is kept and one
  // that stretches it to 900 is left out.
  const double size = largerSide(extent);
  for (const PlanElement& element : drawing.elements) {
    if (!element.curve) continue;
    GroundExtent wider = extent;
    wider.add(element.centre);
    if (largerSide(wider) <= 2 * size) extent = wider;
  }
  return extent;
}

PlanFrame::PlanFrame(const GroundExtent& extent, const Box& box, double margin, double millimetresPerUnit)
    : box_(box) {
  const double width = std::max(box.width - 2 * margin, 1.0);
  const double height = std::max(box.height - 2 * margin, 1.0);
  const double infinite = std::numeric_limits<double>::infinity();
  // The tighter direction decides. A direction without extent sets no limit, which lets a road
  // running due north be scaled by its length alone.
  scale_ = std::min(extent.width() > 0 ? width / extent.width() : infinite,
                    extent.height() > 0 ? height / extent.height() : infinite);
  if (!std::isfinite(scale_)) scale_ = std::min(width, height);  // a single point: one unit fills the box
  // Rounding the denominator up can only shrink the drawing, so it still fits. 600 m across 350 mm
  // is about 1:1714, which becomes 1:2000, and scale_ is then 0.5 mm per metre.
  denominator_ = sheetScaleAtLeast(millimetresPerUnit / scale_);
  scale_ = millimetresPerUnit / denominator_;
  middleNorthing_ = (extent.minNorthing + extent.maxNorthing) / 2;
  middleEasting_ = (extent.minEasting + extent.maxEasting) / 2;
}

svg::Point PlanFrame::toPage(Ground g) const {
  return {box_.left + box_.width / 2 + (g.easting - middleEasting_) * scale_,
          box_.top + box_.height / 2 - (g.northing - middleNorthing_) * scale_};
}

// The exact inverse of toPage; a change to one needs the same change in the other.
Ground PlanFrame::toGround(svg::Point p) const {
  return {middleNorthing_ - (p.y - box_.top - box_.height / 2) / scale_,
          middleEasting_ + (p.x - box_.left - box_.width / 2) / scale_};
}

ScaleBar scaleBarFor(const PlanFrame& frame) {
  ScaleBar bar;
  // The longest round length that takes up no more than a quarter of the box's width.
  bar.length = roundAtMost(frame.box().width / 4 / frame.scale());
  const double leading = bar.length / math::powerOfTen(math::decadeOf(bar.length));
  // Chosen so that each part is round as well: 200 splits into four of 50, 100 into five of 20 and
  // 500 into five of 100. Rounding absorbs any error of the division.
  bar.parts = std::nearbyint(leading) == 2.0 ? 4 : 5;
  return bar;
}

CoordinateGrid coordinateGrid(const PlanFrame& frame, double leastSpacing) {
  CoordinateGrid grid;
  grid.interval = roundAtLeast(leastSpacing / frame.scale());
  const Box& box = frame.box();
  // The bottom left corner has the lowest northing and easting and the top right the highest,
  // because north is up.
  const Ground low = frame.toGround({box.left, box.bottom()}), high = frame.toGround({box.right(), box.top});
  grid.northings = tickStations(low.northing, high.northing, grid.interval);
  grid.eastings = tickStations(low.easting, high.easting, grid.interval);
  return grid;
}

}  // namespace roadplot
