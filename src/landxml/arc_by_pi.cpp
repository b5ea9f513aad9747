/*
 * Works out the missing points of an arc from its PI: centerFromPi finds the center from Start, PI
 * and End, and fitBetweenLines finds Start and End from the radius and the two neighbouring lines.
 * Both return an empty string on success, or else the reason, with the elements left unchanged.
 * The points and radius they read must already be set.
 */
#include "landxml/arc_by_pi.hpp"

#include <cmath>

#include "common/math/trig.hpp"
#include "landxml/baseline_plan.hpp"
#include "landxml/number_text.hpp"

namespace landxml {
namespace {

using routegen::PlanePoint;
using routegen::azimuthBetween;
using routegen::distanceBetween;
using routegen::pi;

// The turn from the direction `in` to the direction `out`, clockwise
// positive, in (-pi, pi].
double turnBetween(double in, double out) { return std::remainder(out - in, 2 * pi); }

double tanOfHalf(double turn) { return math::sin(std::abs(turn) / 2) / math::cos(std::abs(turn) / 2); }

DesignPoint along(PlanePoint from, double azimuth, double distance) {
  return {from.northing + distance * math::cos(azimuth), from.easting + distance * math::sin(azimuth), {}};
}

}  // namespace

std::string centerFromPi(DesignElement& arc) {
  PlanePoint start = planeOf(*arc.start), corner = planeOf(*arc.pi), end = planeOf(*arc.end);
  double in = azimuthBetween(start, corner);
  double turn = turnBetween(in, azimuthBetween(corner, end));
  if (std::abs(turn) < routegen::arcSecond) return "its Start, PI and End lie on one line";
  if ((turn > 0) != (arc.rot == Rotation::clockwise)) {
    return std::string("it turns ") + (turn > 0 ? "clockwise" : "counter-clockwise") +
           " from Start through PI to End, against its rot";
  }
  // The two tangents of a circular arc are equal, so the mean evens out small differences: 49.99
  // and 50.01 give 50.
  double tangent = (distanceBetween(start, corner) + distanceBetween(corner, end)) / 2;
  // The center lies square to the incoming tangent, to the right when clockwise. A tangent of 50
  // and a quarter turn give a radius of 50 / tan 45° = 50.
  arc.center = along(start, in + (turn > 0 ? pi / 2 : -pi / 2), tangent / tanOfHalf(turn));
  return {};
}

std::string fitBetweenLines(DesignElement& before, DesignElement& arc, DesignElement& after) {
  PlanePoint corner = planeOf(*arc.pi), from = planeOf(*before.start), to = planeOf(*after.end);
  double in = azimuthBetween(from, corner), out = azimuthBetween(corner, to);
  double turn = turnBetween(in, out);
  if (std::abs(turn) < routegen::arcSecond) return "the lines beside its PI run on in one direction";
  if (distanceBetween(planeOf(*before.end), corner) > junctionTolerance ||
      distanceBetween(planeOf(*after.start), corner) > junctionTolerance) {
    return "it has only a PI and a radius, and the lines beside it do not meet at its PI";
  }
  double tangent = std::abs(*arc.radius) * tanOfHalf(turn);
  // Equality is refused too, since that line would shrink to nothing. A radius of 100 and a turn
  // of 60° need about 57.74 on each side.
  if (tangent >= distanceBetween(from, corner) || tangent >= distanceBetween(corner, to)) {
    return "its tangents (" + fixedText(tangent, 4) + ") are longer than the lines beside it";
  }
  arc.start = along(corner, in, -tangent);
  arc.end = along(corner, out, tangent);
  // The match is on the exact text, so any other fault stays, and a rot already given is kept.
  if (arc.rot == Rotation::none && arc.fault == "it has no rot") {
    arc.rot = turn > 0 ? Rotation::clockwise : Rotation::counterClockwise;
    arc.fault.clear();
  }
  before.end = arc.start;
  after.start = arc.end;
  return {};
}

}  // namespace landxml
