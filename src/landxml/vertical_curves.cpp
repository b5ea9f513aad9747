/*
 * Measures how far a symmetric parabola strays from a design curve by evaluating both elevations
 * at evenly spaced stations and keeping the largest gap. Both shapes fall back to the same two
 * grade lines outside their curves, so only the stretch covering both needs sampling. A circular
 * curve is first placed from its radius and grades; its length field does not shape it.
 */
#include "landxml/vertical_curves.hpp"

#include <algorithm>
#include <cmath>

#include "common/math/trig.hpp"

namespace landxml {
namespace {

// Stations at which the two profiles are compared over the stretch where
// either curve lies.
constexpr int samples = 400;

double gradeLines(const VerticalCurve& curve, double x) {
  return curve.elevation + (x < curve.station ? curve.backGrade : curve.aheadGrade) * (x - curve.station);
}

// A length of zero or less gives the bare grade lines, which also keeps the division below from
// meeting zero.
double parabolaAt(const VerticalCurve& curve, double length, double x) {
  double begin = curve.station - length / 2;
  if (length <= 0 || x <= begin || x >= curve.station + length / 2) return gradeLines(curve, x);
  double run = x - begin;
  // With grades 0.02 and -0.02 and length 100, run is 50 at the PVI, so the curve lies 0.04 * 2500
  // / 200 = 0.5 below it.
  return curve.elevation + curve.backGrade * (x - curve.station) +
         (curve.aheadGrade - curve.backGrade) * run * run / (2 * length);
}

// The circle of the curve's radius tangent to both grade lines: where it
// touches them, and its centre.
struct Circle {
  double begin = 0.0, end = 0.0;
  double centreStation = 0.0, centreElevation = 0.0;
  bool sag = false;
};

Circle circleOf(const VerticalCurve& curve) {
  double back = math::atan(curve.backGrade), ahead = math::atan(curve.aheadGrade);
  // Tangent length from PVI to touching point, radius times the tangent of half the turn, measured
  // along the slope; the cosines below make it horizontal.
  double tangent = curve.radius * math::sin(std::abs(ahead - back) / 2) / math::cos(std::abs(ahead - back) / 2);
  Circle circle;
  circle.sag = ahead > back;
  circle.begin = curve.station - tangent * math::cos(back);
  circle.end = curve.station + tangent * math::cos(ahead);
  double beginElevation = curve.elevation - tangent * math::sin(back);
  double side = circle.sag ? 1.0 : -1.0;  // the centre lies above a sag, below a crest
  circle.centreStation = circle.begin - side * curve.radius * math::sin(back);
  circle.centreElevation = beginElevation + side * curve.radius * math::cos(back);
  return circle;
}

double designAt(const VerticalCurve& curve, const Circle& circle, double x) {
  if (!curve.circular) return parabolaAt(curve, curve.length, x);
  if (x <= circle.begin || x >= circle.end) return gradeLines(curve, x);
  double across = x - circle.centreStation;
  // Clamped because rounding near a touching point could make the difference slightly negative.
  double rise = std::sqrt(std::max(0.0, curve.radius * curve.radius - across * across));
  return circle.centreElevation + (circle.sag ? -rise : rise);
}

}  // namespace

double circleRadiusFor(const VerticalCurve& curve) {
  // A circle spans radius times the difference of the grade angles' sines: grades 0 and 0.75 have
  // sines 0 and 0.6, so length 60 gives radius 100. Equal grades return 0.
  double spread = std::abs(math::sin(math::atan(curve.aheadGrade)) - math::sin(math::atan(curve.backGrade)));
  return spread == 0 ? 0.0 : curve.length / spread;
}

double parabolaDeparture(const VerticalCurve& curve, double parabolaLength) {
  Circle circle = curve.circular ? circleOf(curve) : Circle{};
  double from = curve.station - std::max(curve.length, parabolaLength) / 2;
  double to = curve.station + std::max(curve.length, parabolaLength) / 2;
  // Unequal grades put the touching points at different horizontal distances from the PVI, so the
  // centred range may miss one.
  if (curve.circular) {
    from = std::min(from, circle.begin);
    to = std::max(to, circle.end);
  }
  double largest = 0.0;
  for (int i = 0; i <= samples; ++i) {
    double x = from + (to - from) * i / samples;
    largest = std::max(largest, std::abs(designAt(curve, circle, x) - parabolaAt(curve, parabolaLength, x)));
  }
  return largest;
}

}  // namespace landxml
