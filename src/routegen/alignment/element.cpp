// The elements of the baseline and the points along them.
#include "routegen/alignment/element.hpp"

#include <algorithm>
#include <cmath>

#include "common/math/trig.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {

namespace {

bool isLast(const BaselineList& list, int k) { return k >= baselineCapacity || list.at(k + 1) == 0; }

TangentFrame tangentFrame(double direction) {
  const double rightNormal = direction + pi / 2;
  return {true, math::cos(direction), math::sin(direction), math::cos(rightNormal), math::sin(rightNormal)};
}

// The point at a direction and distance from the element's base point (the
// start of a tangent, the radius point of a curve), moved by the offset: to
// the right of a tangent, along the radius of a curve, towards the centre on
// the side the curve turns to.
PlanePoint offsetPoint(const BaselineElement& e, double direction, double distance, double offset) {
  if (e.isCurve()) {
    const double radial = distance - e.curve.side * offset;
    return {e.radiusPoint.northing + math::cos(direction) * radial,
            e.radiusPoint.easting + math::sin(direction) * radial};
  }
  const TangentFrame f = e.frame.set && direction == e.direction ? e.frame : tangentFrame(direction);
  return {e.start.northing + f.cosDirection * distance + f.cosNormal * offset,
          e.start.easting + f.sinDirection * distance + f.sinNormal * offset};
}

// The tangent from entry k-1 to entry k, starting at the station given.
BaselineElement tangentElement(CoordinateFile& file, const BaselineList& list, int k, double startStation) {
  BaselineElement e;
  e.endIndex = k;
  e.lastElement = isLast(list, k);
  e.startEntry = list.at(k - 1);
  e.endEntry = list.at(k);
  e.start = baselinePoint(file, e.startEntry);
  e.end = baselinePoint(file, e.endEntry);
  e.direction = azimuthBetween(e.start, e.end);
  e.frame = tangentFrame(e.direction);
  e.length = distanceBetween(e.start, e.end);
  e.startStation = startStation;
  e.endStation = startStation + e.length;
  return e;
}

// The curve whose radius point is entry rpIndex, PC before it and PT after
// it; points checked for absence in the order the radii are measured.
BaselineElement curveElement(CoordinateFile& file, const BaselineList& list, int rpIndex, double startStation) {
  if (list.at(rpIndex + 1) == 0) throw AlignmentError{CurveWithoutPt{list.at(rpIndex)}};
  BaselineElement e;
  e.kind = ElementKind::curve;
  e.endIndex = rpIndex + 1;
  e.lastElement = isLast(list, e.endIndex);
  e.startEntry = list.at(rpIndex - 1);
  e.radiusEntry = list.at(rpIndex);
  e.endEntry = list.at(rpIndex + 1);
  // Checked for absence in the order the radii are measured: RP, PC, PT.
  e.radiusPoint = baselinePoint(file, e.radiusEntry);
  e.start = baselinePoint(file, e.startEntry);
  e.end = baselinePoint(file, e.endEntry);
  e.curve = curveGeometryOf(e.startEntry, e.radiusEntry, e.endEntry, e.start, e.radiusPoint, e.end);
  e.direction = azimuthBetween(e.radiusPoint, e.start);
  e.length = e.curve.arcLength;
  e.startStation = startStation;
  e.endStation = startStation + e.length;
  return e;
}

}  // namespace

Alignment alignmentOf(CoordinateFile& file, const BaselineList& list, double startStation) {
  Alignment alignment;
  alignment.startStation = startStation;
  if (list.at(1) < 0) {
    alignment.fault = RadiusPointFirst{};
    return alignment;
  }
  std::vector<BaselineElement>& elements = alignment.elements;
  double station = startStation;
  try {
    for (int k = 2; k <= baselineCapacity && list.at(k) != 0; ++k) {
      elements.push_back(list.at(k) < 0 ? curveElement(file, list, k, station) : tangentElement(file, list, k, station));
      station = elements.back().endStation;
      k = elements.back().endIndex;
    }
  } catch (const AlignmentError& error) {
    alignment.fault = error.fault;
  }
  return alignment;
}

std::vector<BaselineElement> baselineElements(CoordinateFile& file, const BaselineList& list, double startStation) {
  Alignment alignment = alignmentOf(file, list, startStation);
  if (alignment.fault) throw AlignmentError{*alignment.fault};
  return std::move(alignment.elements);
}

bool smoothJunction(const BaselineElement& before, const BaselineElement& after) {
  if (after.isCurve()) {
    const PlanePoint junction = after.start;
    if (before.isCurve()) {
      // Both radius points on one line through the junction point.
      double d = std::abs(azimuthBetween(junction, before.radiusPoint) - azimuthBetween(junction, after.radiusPoint));
      if (before.curve.side != after.curve.side) d = std::abs(d - pi);
      return d <= arcSecond || std::abs(d - 2 * pi) <= arcSecond;
    }
    // The radius point at right angles to the tangent, on the side the curve turns to.
    double d = azimuthBetween(junction, after.radiusPoint) - azimuthBetween(junction, before.start);
    if (d < 0) d += 2 * pi;
    return std::abs(d - (after.curve.side == 1 ? 1.5 * pi : 0.5 * pi)) <= arcSecond;
  }
  if (before.isCurve()) {
    // The curve's direction of travel at its PT against the tangent's direction.
    double a = before.curve.side == 1 ? azimuthBetween(before.radiusPoint, before.end) + pi / 2
                                      : azimuthBetween(before.end, before.radiusPoint) + pi / 2;
    if (a >= 2 * pi) a -= 2 * pi;
    return sameDirection(a, after.direction);
  }
  return sameDirection(before.direction, after.direction);
}

double BaselineElement::azimuthAtStart() const {
  return isCurve() ? direction + curve.side * pi / 2 : direction;
}

PlanePoint pointAt(const BaselineElement& e, double along, double offset) {
  if (!e.isCurve()) return offsetPoint(e, e.direction, along, offset);
  double radius = e.curve.r1;
  double direction = e.direction;
  if (e.length > 0 && along != 0) {
    radius = e.curve.r1 + (e.curve.r2 - e.curve.r1) * along / e.length;
    direction = e.direction + e.curve.side * 2 * along / (radius + e.curve.r1);
  }
  return offsetPoint(e, direction, radius, offset);
}

PlanePoint endPointOf(const BaselineElement& e, double offset) {
  if (!e.isCurve()) return offsetPoint(e, e.direction, e.length, offset);
  return offsetPoint(e, azimuthBetween(e.radiusPoint, e.end), e.curve.r2, offset);
}

bool offsetPastRadiusPoint(const BaselineElement& e, double offset) {
  return e.isCurve() && e.curve.side * offset >= std::min(e.curve.r1, e.curve.r2);
}

PlanePoint midCurvePointOf(const BaselineElement& e, double offset) {
  return offsetPoint(e, azimuthBetween(e.start, e.end) - e.curve.side * pi / 2, e.meanRadius(), offset);
}

}  // namespace routegen
