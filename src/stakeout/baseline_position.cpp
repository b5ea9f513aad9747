#include "stakeout/baseline_position.hpp"

#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"
#include "routegen/alignment/geometry.hpp"

namespace stakeout {
namespace {

using routegen::BaselineElement;
using routegen::PlanePoint;

constexpr double twoPi = 2 * routegen::pi;

// The point against one element: how far along it the nearest place lies
// (below 0 or beyond the length when the point is not level with it), the
// offset there, and how far away it is.
struct Candidate {
  double along = 0.0;
  double offset = 0.0;
  double distance = 0.0;
  double direction = 0.0;
  int end = 0;  // -1 nearest the start, +1 nearest the end, 0 level with the element
};

// Right of the direction of travel: positive when the point lies to the right.
double across(double direction, double dn, double de) { return -math::sin(direction) * dn + math::cos(direction) * de; }

Candidate onTangent(const BaselineElement& e, PlanePoint p) {
  const double dn = p.northing - e.start.northing, de = p.easting - e.start.easting;
  Candidate c;
  c.direction = e.direction;
  c.along = e.frame.cosDirection * dn + e.frame.sinDirection * de;
  c.offset = e.frame.cosNormal * dn + e.frame.sinNormal * de;
  if (c.along < -levelWithEnd) {
    c.end = -1;
  } else if (c.along > e.length + levelWithEnd) {
    c.end = 1;
  } else {
    c.along = std::min(std::max(c.along, 0.0), e.length);
  }
  c.distance = c.end == 0 ? std::abs(c.offset) : 0.0;
  return c;
}

// The turn from the PC's radius to the point's, in the direction of travel,
// in [0, 2 pi).
double turnTo(const BaselineElement& e, double azimuth) {
  double turn = e.curve.side * (azimuth - e.direction);
  while (turn < 0) turn += twoPi;
  while (turn >= twoPi) turn -= twoPi;
  return turn;
}

// The distance along the curve at a turn from the PC: the traversal turns
// by 2 x along / (Rc + R1), with Rc = R1 + (R2 - R1) x along / L.
double alongAtTurn(const BaselineElement& e, double turn) {
  if (e.length <= 0) return 0.0;
  const double change = (e.curve.r2 - e.curve.r1) / e.length;
  return 2 * turn * e.curve.r1 / (2 - turn * change);
}

double radiusAt(const BaselineElement& e, double along) {
  return e.length > 0 ? e.curve.r1 + (e.curve.r2 - e.curve.r1) * along / e.length : e.curve.r1;
}

Candidate onCurve(const BaselineElement& e, PlanePoint p) {
  const double sweep = e.meanRadius() > 0 ? e.length / e.meanRadius() : 0.0;
  const double radial = routegen::distanceBetween(e.radiusPoint, p);
  const double azimuth = routegen::azimuthBetween(e.radiusPoint, p);
  const double turn = turnTo(e, azimuth);
  Candidate c;
  double clamped = turn;
  if (turn > sweep) {
    // Beyond the PT or before the PC, whichever end the turn lies nearer.
    const double past = turn - sweep, before = twoPi - turn;
    if (past <= before) {
      c.end = past * e.curve.r2 > levelWithEnd ? 1 : 0;
      clamped = sweep;
    } else {
      c.end = before * e.curve.r1 > levelWithEnd ? -1 : 0;
      clamped = 0;
    }
  }
  c.along = c.end == -1 ? -1.0 : c.end == 1 ? e.length + 1 : (clamped == sweep ? e.length : alongAtTurn(e, clamped));
  if (c.end == 0) {
    const double rc = radiusAt(e, c.along);
    c.offset = e.curve.side * (rc - radial);
    c.distance = std::abs(c.offset);
    const double radius = turn == clamped ? azimuth : e.direction + e.curve.side * clamped;
    c.direction = radius + e.curve.side * routegen::pi / 2;
  }
  return c;
}

// The point against an element end: the distance to it, the offset signed
// by the side of the element's direction of travel there.
Candidate atEnd(const BaselineElement& e, const BaselineLocator::Bound& bound, PlanePoint p, int end) {
  Candidate c;
  c.end = end;
  const PlanePoint corner = end < 0 ? e.start : e.end;
  if (e.isCurve()) {
    c.direction = (end < 0 ? e.direction : bound.endAzimuth) + e.curve.side * routegen::pi / 2;
  } else {
    c.direction = e.direction;
  }
  const double dn = p.northing - corner.northing, de = p.easting - corner.easting;
  c.distance = math::lengthOf(dn, de);
  c.offset = across(c.direction, dn, de) < 0 ? -c.distance : c.distance;
  c.along = end < 0 ? 0.0 : e.length;
  return c;
}

Candidate candidateOf(const BaselineElement& e, const BaselineLocator::Bound& bound, PlanePoint p) {
  Candidate c = e.isCurve() ? onCurve(e, p) : onTangent(e, p);
  return c.end == 0 ? c : atEnd(e, bound, p, c.end);
}

PlanePoint middle(PlanePoint a, PlanePoint b) { return {(a.northing + b.northing) / 2, (a.easting + b.easting) / 2}; }

// A circle that holds the element: a tangent's about its middle; a curve of
// less than a half turn lies within the circle on its chord, a longer one
// within its own circle. The curve's radius changes by up to 0.02 along it,
// which the margin covers.
BaselineLocator::Bound boundOf(const BaselineElement& e) {
  BaselineLocator::Bound bound;
  if (!e.isCurve()) {
    bound.centre = middle(e.start, e.end);
    bound.radius = e.length / 2;
    return bound;
  }
  bound.endAzimuth = routegen::azimuthBetween(e.radiusPoint, e.end);
  const double margin = std::abs(e.curve.r2 - e.curve.r1) + levelWithEnd;
  const double sweep = e.meanRadius() > 0 ? e.length / e.meanRadius() : 0.0;
  if (sweep < routegen::pi) {
    bound.centre = middle(e.start, e.end);
    bound.radius = routegen::distanceBetween(e.start, e.end) / 2 + margin;
  } else {
    bound.centre = e.radiusPoint;
    bound.radius = std::max(e.curve.r1, e.curve.r2) + margin;
  }
  return bound;
}

double normalised(double direction) {
  while (direction < 0) direction += twoPi;
  while (direction >= twoPi) direction -= twoPi;
  return direction;
}

}  // namespace

BaselineLocator::BaselineLocator(const std::vector<BaselineElement>& elements) : elements_(elements) {
  bounds_.reserve(elements.size());
  for (const BaselineElement& e : elements) bounds_.push_back(boundOf(e));
}

BaselinePosition BaselineLocator::positionOf(PlanePoint point) const {
  const std::vector<BaselineElement>& elements = elements_;
  std::size_t best = last_ < elements.size() ? last_ : 0;
  Candidate nearest = candidateOf(elements[best], bounds_[best], point);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i == best) continue;
    const Bound& bound = bounds_[i];
    // No point of the element lies nearer than its circle.
    if (routegen::distanceBetween(bound.centre, point) - bound.radius > nearest.distance) continue;
    const Candidate c = candidateOf(elements[i], bound, point);
    if (c.distance < nearest.distance || (c.distance == nearest.distance && i < best)) {
      nearest = c;
      best = i;
    }
  }
  last_ = best;
  const BaselineElement& e = elements[best];
  BaselinePosition position;
  position.station = e.startStation + nearest.along;
  if (nearest.end == 1 && nearest.along == e.length) position.station = e.endStation;
  position.offset = nearest.offset;
  position.direction = normalised(nearest.direction);
  if (best == 0 && nearest.end == -1) position.place = Place::beforeStart;
  if (best + 1 == elements.size() && nearest.end == 1) position.place = Place::pastEnd;
  if (position.place != Place::onBaseline) position.distance = nearest.distance;
  return position;
}

BaselinePosition baselinePositionOf(const std::vector<BaselineElement>& elements, PlanePoint point) {
  return BaselineLocator(elements).positionOf(point);
}

}  // namespace stakeout
