// Alignment geometry: directions, distances and circular curves between
// points of the coordinate file, and the junction tests of the traversal.
#include "routegen/alignment/geometry.hpp"

#include <cmath>
#include <cstdlib>

#include "common/console/stop.hpp"
#include "common/math/trig.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {
namespace {

constexpr double twoPi = 2 * pi;

// The "ERROR!" screen for a baseline point that the file does not hold.
console::Stop unusedPoint(std::int32_t entry) {
  std::int64_t magnitude = std::llabs(static_cast<long long>(entry));
  // The number with the leading blank of the standard number text.
  return console::Stop{console::exitError, true, true,
                       {"ERROR!", "", " " + text::wholeText(magnitude) + " is an unused point."}};
}

console::Stop radiiDoNotMatch(std::int32_t pc, std::int32_t rp, std::int32_t pt) {
  return console::Stop{console::exitError, true, false,
                       {"Radii do not match>",
                        text::numberText(pc) + "  " + text::numberText(rp) + "  " + text::numberText(pt)}};
}

// Two directions are the same when they differ by at most one second of arc,
// also across north (a full turn either way).
bool sameDirection(double a1, double a2) {
  double d = a1 - a2;
  return std::abs(d) <= arcSecond || std::abs(d - twoPi) <= arcSecond ||
         std::abs(d + twoPi) <= arcSecond;
}

// Plane position of a point without the absent-point check (the azimuth of
// an absent point is taken from 0, 0, as the not-found result gives).
PlanePoint anyPoint(CoordinateFile& file, std::int32_t entry) {
  PointRecord record = file.readPoint(entry);
  return {record.northing, record.easting};
}

}  // namespace

double azimuthBetween(PlanePoint from, PlanePoint to) {
  if (from.northing == to.northing) return to.easting >= from.easting ? pi / 2 : 1.5 * pi;
  if (from.easting == to.easting) return to.northing > from.northing ? 0.0 : pi;
  double t = math::atan((to.easting - from.easting) / (to.northing - from.northing));
  if (t < 0) t += pi;
  if (to.easting < from.easting) t += pi;
  return t;
}

double distanceBetween(PlanePoint a, PlanePoint b) {
  double dn = a.northing - b.northing;
  double de = a.easting - b.easting;
  return std::sqrt(dn * dn + de * de);
}

PlanePoint baselinePoint(CoordinateFile& file, std::int32_t entry) {
  PointRecord record = file.readPoint(entry);
  if (record.number == -1) throw unusedPoint(entry);
  return {record.northing, record.easting};
}

double azimuth(CoordinateFile& file, std::int32_t a, std::int32_t b) {
  return azimuthBetween(anyPoint(file, a), anyPoint(file, b));
}

double pointDistance(CoordinateFile& file, std::int32_t a, std::int32_t b) {
  PlanePoint pa = baselinePoint(file, a);
  PlanePoint pb = baselinePoint(file, b);
  return distanceBetween(pa, pb);
}

CurveGeometry curveGeometryOf(std::int32_t pcEntry, std::int32_t rpEntry, std::int32_t ptEntry,
                              PlanePoint pc, PlanePoint rp, PlanePoint pt) {
  CurveGeometry curve;
  curve.r1 = distanceBetween(rp, pc);
  curve.r2 = distanceBetween(rp, pt);
  // Central angle from the PC round to the PT; the shorter way unless the PT
  // entry is negative.
  double d = azimuthBetween(rp, pt) - azimuthBetween(rp, pc);
  if (d < 0) d += twoPi;
  if (d < pi) {
    curve.side = 1;
  } else {
    curve.side = -1;
    d = twoPi - d;
  }
  if (ptEntry < 0) {
    curve.side = -curve.side;
    d = twoPi - d;
  }
  if (std::abs(curve.r1 - curve.r2) > radiiTolerance) throw radiiDoNotMatch(pcEntry, rpEntry, ptEntry);
  curve.arcLength = (curve.r1 + curve.r2) / 2 * d;
  return curve;
}

CurveGeometry curveGeometry(CoordinateFile& file, std::int32_t pc, std::int32_t rp, std::int32_t pt) {
  // Checked for absence in the order the two radii are measured: RP, PC, PT.
  PlanePoint rpPoint = baselinePoint(file, rp);
  PlanePoint pcPoint = baselinePoint(file, pc);
  PlanePoint ptPoint = baselinePoint(file, pt);
  return curveGeometryOf(pc, rp, pt, pcPoint, rpPoint, ptPoint);
}

bool tangentJunctionSmooth(CoordinateFile& file, const BaselineList& list, int k) {
  if (list.flagAt(k - 2) == 1) {
    // After the curve B(k-3), B(k-2), B(k-1): its direction of travel at the
    // PT against the tangent's direction.
    CurveGeometry before = curveGeometry(file, list.at(k - 3), list.at(k - 2), list.at(k - 1));
    double a = before.side == 1 ? azimuth(file, list.at(k - 2), list.at(k - 1)) + pi / 2
                                : azimuth(file, list.at(k - 1), list.at(k - 2)) + pi / 2;
    if (a >= twoPi) a -= twoPi;
    return sameDirection(a, azimuth(file, list.at(k - 1), list.at(k)));
  }
  double a1 = azimuth(file, list.at(k - 2), list.at(k - 1));
  double a2 = azimuth(file, list.at(k - 1), list.at(k));
  return sameDirection(a1, a2);
}

bool curveJunctionSmooth(CoordinateFile& file, const BaselineList& list, int k, int curveSide) {
  if (list.flagAt(k - 3) == 1) {
    // After the curve B(k-4), B(k-3), B(k-2): both radius points must lie on
    // one line through the junction point.
    CurveGeometry before = curveGeometry(file, list.at(k - 4), list.at(k - 3), list.at(k - 2));
    double a1 = azimuth(file, list.at(k - 2), list.at(k - 3));
    double a2 = azimuth(file, list.at(k - 2), list.at(k - 1));
    double d = std::abs(a1 - a2);
    if (before.side != curveSide) d = std::abs(d - pi);
    return d <= arcSecond || std::abs(d - twoPi) <= arcSecond;
  }
  // After the tangent B(k-3), B(k-2): the radius point must lie at right
  // angles to the tangent, on the side the curve turns to.
  double r = azimuth(file, list.at(k - 2), list.at(k - 1));
  double t = azimuth(file, list.at(k - 2), list.at(k - 3));
  double d = r - t;
  if (d < 0) d += twoPi;
  return std::abs(d - (curveSide == 1 ? 1.5 * pi : 0.5 * pi)) <= arcSecond;
}

}  // namespace routegen
