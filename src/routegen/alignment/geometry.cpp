// Alignment geometry: directions, distances and circular curves between
// points in the plane.
#include "routegen/alignment/geometry.hpp"

#include <cmath>

#include "common/math/trig.hpp"
#include "routegen/alignment/alignment_error.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace routegen {
namespace {

constexpr double twoPi = 2 * pi;

}  // namespace

double azimuthBetween(PlanePoint from, PlanePoint to) {
  // Equal northings are settled first so that the division below cannot be by zero; coincident
  // points give pi / 2.
  if (from.northing == to.northing) return to.easting >= from.easting ? pi / 2 : 1.5 * pi;
  if (from.easting == to.easting) return to.northing > from.northing ? 0.0 : pi;
  double t = math::atan((to.easting - from.easting) / (to.northing - from.northing));
  // The arctangent lies within a quarter turn of zero, so the quadrant is restored in two steps:
  // towards the south-east -45 degrees becomes 135, towards the north-west -45 becomes 135 and
  // then 315.
  if (t < 0) t += pi;
  if (to.easting < from.easting) t += pi;
  return t;
}

double distanceBetween(PlanePoint a, PlanePoint b) {
  double dn = a.northing - b.northing;
  double de = a.easting - b.easting;
  return std::sqrt(dn * dn + de * de);
}

bool sameDirection(double a1, double a2) {
  double d = a1 - a2;
  return std::abs(d) <= arcSecond || std::abs(d - twoPi) <= arcSecond ||
         std::abs(d + twoPi) <= arcSecond;
}

PlanePoint baselinePoint(CoordinateFile& file, std::int32_t entry) {
  PointRecord record = file.readPoint(entry);
  // A record number of -1 marks a point the file does not hold.
  if (record.number == -1) throw AlignmentError{UnusedBaselinePoint{entry}};
  return {record.northing, record.easting};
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
  // With the PC at azimuth 350 degrees and the PT at 20, d is -330, then 30: clockwise. Exactly
  // half a turn counts as counterclockwise.
  if (d < pi) {
    curve.side = 1;
  } else {
    curve.side = -1;
    d = twoPi - d;
  }
  // The long way runs round the other side: 30 degrees clockwise becomes 330 counterclockwise.
  if (ptEntry < 0) {
    curve.side = -curve.side;
    d = twoPi - d;
  }
  // Checked before the arc length, which takes the mean of both radii.
  if (std::abs(curve.r1 - curve.r2) > radiiTolerance) throw AlignmentError{RadiiDoNotMatch{pcEntry, rpEntry, ptEntry}};
  curve.arcLength = (curve.r1 + curve.r2) / 2 * d;
  return curve;
}

}  // namespace routegen
