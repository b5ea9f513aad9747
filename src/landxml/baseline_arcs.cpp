// Arcs and spirals of the design made into baseline entries: an arc's radius
// point and end, split where a station equation falls inside it, and a
// clothoid as a chain of arcs.
#include <algorithm>
#include <cmath>

#include "common/math/trig.hpp"
#include "landxml/arc_by_pi.hpp"
#include "landxml/baseline_builder.hpp"
#include "landxml/number_text.hpp"
#include "landxml/spiral_chain.hpp"
#include "routegen/alignment/baseline.hpp"

namespace landxml::baseline_building {

// When the arc passes north the difference comes out negative and one full turn is added: from
// azimuth 350 to 10 degrees gives -340, hence 20.
double clockwiseSweep(PlanePoint center, PlanePoint from, PlanePoint to) {
  double sweep = azimuthBetween(center, to) - azimuthBetween(center, from);
  return sweep < 0 ? sweep + twoPi : sweep;
}

// ROUTEGEN reads a curve with a positive PT as the shorter way round (a sweep
// of exactly a half turn counts as counter-clockwise); a negative PT turns it
// the other way. So the PT is negative exactly when the arc's own direction
// is not the one ROUTEGEN would read: when it turns more than half a turn.
bool runsLongWay(PlanePoint pc, PlanePoint rp, PlanePoint pt, Rotation rot) {
  // A clockwise arc of 270 degrees has a sweep above pi, would be read as counter-clockwise and so
  // needs the negative PT; one of 90 degrees does not. The strict comparison means that a
  // clockwise half turn needs it too, a counter-clockwise one not.
  bool readClockwise = clockwiseSweep(rp, pc, pt) < pi;
  return readClockwise != (rot == Rotation::clockwise);
}

// Reads Start, Center and End without testing that they are there, so addArc fills in a missing
// Center before the call. The points are tested before the attributes, since a Center on an end
// point leaves no direction to measure a turn from.
void Builder::checkArcPoints(const DesignElement& element) const {
  PlanePoint start = planeOf(*element.start), center = planeOf(*element.center), end = planeOf(*element.end);
  if (distanceBetween(center, start) == 0 || distanceBetween(center, end) == 0) {
    refuseElement(element, "its Center lies on its Start or its End");
  }
  if (distanceBetween(start, end) <= junctionTolerance) {
    refuseElement(element, "its Start and End coincide (a full circle or no arc at all)");
  }
  double radius = (distanceBetween(center, start) + distanceBetween(center, end)) / 2;
  double length = radius * turningAngle(start, center, end, element.rot);
  // The negated comparison also refuses a length that is not a number. With a computed length of
  // 200, the attribute may differ by 0.2.
  if (element.length && !(std::abs(*element.length - length) <= arcAgreement * length)) {
    refuseElement(element, "its length " + fixedText(*element.length, 4) +
                               " disagrees with the arc its Start, Center, End and rot give (" + fixedText(length, 4) +
                               ")");
  }
  if (element.radius && !(std::abs(*element.radius - radius) <= arcAgreement * radius)) {
    refuseElement(element, "its radius " + fixedText(*element.radius, 4) +
                               " disagrees with the distance from its Center to its Start and End (" +
                               fixedText(radius, 4) + ")");
  }
}

// Takes pc from the plan, not the element's own Start: startAt lets the two differ by up to
// junctionTolerance, and the arc is drawn from the point in the plan.
void Builder::checkArcRadii(const DesignElement& element, PlanePoint pc, PlanePoint rp, PlanePoint pt) const {
  double r1 = distanceBetween(rp, pc), r2 = distanceBetween(rp, pt);
  if (std::abs(r1 - r2) > routegen::radiiTolerance) {
    refuseElement(element, "its radii " + fixedText(r1, 4) + " (Center to Start) and " + fixedText(r2, 4) +
                               " (Center to End) differ by more than 0.02");
  }
}

void Builder::addArc(const DesignElement& given) {
  // A copy, because centerFromPi writes the Center into the element it is given.
  DesignElement element = given;
  if (!element.center) {
    if (std::string fault = centerFromPi(element); !fault.empty()) refuseElement(element, fault);
  }
  checkArcPoints(element);
  // Read before addPoint places the radius point, which then becomes the last point of the plan.
  PlanePoint pc = planeOf(plan_.points.back().position);
  PlanePoint rp = planeOf(*element.center), pt = planeOf(*element.end);
  checkArcRadii(element, pc, rp, pt);
  std::int32_t rpNumber = addPoint(element, *element.center, "Center", "RP");
  // A station equation inside the arc splits it there by a point on curve
  // about the same radius point, where one baseline ends and the next begins.
  double radius = distanceBetween(rp, pc), side = element.rot == Rotation::clockwise ? 1.0 : -1.0;
  // The length is taken from the placed PC. done is how much of it the pieces so far have used up.
  double length = radius * turningAngle(pc, rp, pt, element.rot), done = 0.0;
  PlanePoint from = pc;
  while (nextEquation_ < equations_.size()) {
    double at = equations_[nextEquation_].internal - internal_;
    // An equation within tolerance of the arc's end is left to advance, which applies it at the
    // PT. After each split advance has moved internal_ on, so the next distance counts from the
    // split.
    if (!(at > junctionTolerance && at < length - done - junctionTolerance)) break;
    // The angle counts from the PC, not from the last split, so pieces add up no error. With a
    // radius of 200 and an equation 40 along a clockwise arc, the split lies 0.2 radians past the
    // PC's azimuth.
    double direction = azimuthBetween(rp, pc) + side * (done + at) / radius;
    DesignPoint split{rp.northing + radius * math::cos(direction), rp.easting + radius * math::sin(direction), {}};
    addArcPiece(element, rpNumber, from, split, "POC");
    from = planeOf(split);
    done += at;
  }
  addArcPiece(element, rpNumber, from, *element.end, "PT");
}

// One arc about the radius point already in place, from `from` to `to`.
void Builder::addArcPiece(const DesignElement& element, std::int32_t rpNumber, PlanePoint from, const DesignPoint& to,
                          const char* role) {
  // The PC is the last entry only until the radius point is entered below, so it is kept first.
  std::int32_t pcEntry = plan_.entries.back();
  PlanePoint rp = planeOf(*element.center);
  std::int32_t ptEntry = addPoint(element, to, "End", role);
  if (runsLongWay(from, rp, planeOf(to), element.rot)) ptEntry = -ptEntry;
  addEntry(-rpNumber, false);
  addEntry(ptEntry, true);
  double length = routegen::curveGeometryOf(pcEntry, -rpNumber, ptEntry, from, rp, planeOf(to)).arcLength;
  // Comes after both the point and its entry are added, since advance writes the new station into
  // the last of each.
  advance(element, length, length);
}

// A clothoid becomes a chain of arcs of equal length, each joint a point of
// the baseline at the clothoid's own station there.
void Builder::addSpiral(const DesignElement& element) {
  if (element.spiralType != "clothoid") {
    refuseElement(element, "its spiType is " + (element.spiralType.empty() ? std::string("not given")
                                                                           : "\"" + element.spiralType + "\"") +
                               "; only clothoids are made into arcs");
  }
  if (!(*element.radiusStart > 0) || !(*element.radiusEnd > 0)) refuseElement(element, "its radiusStart or radiusEnd is 0");
  double sign = element.rot == Rotation::clockwise ? 1.0 : -1.0;
  // Clockwise curvature is positive, and an infinite radius means a straight end of curvature 0.
  auto curvature = [sign](double radius) { return std::isinf(radius) ? 0.0 : sign / radius; };
  // The turn is the mean curvature times the length: from an infinite radius to 300 over a length
  // of 60 it is 1/600 * 60 = 0.1 radians.
  double turn = std::abs(curvature(*element.radiusStart) + curvature(*element.radiusEnd)) / 2 * *element.length;
  if (!(turn <= pi)) {
    refuseElement(element, "it turns " + fixedText(turn * 180 / pi, 1) + " degrees; a transition turns less than half a turn");
  }
  PlanePoint start = planeOf(plan_.points.back().position), end = planeOf(*element.end);
  PlacedClothoid placed = placeClothoid(start, end, *element.length, curvature(*element.radiusStart),
                                        curvature(*element.radiusEnd));
  if (placed.chordError > junctionTolerance) {
    refuseElement(element, "its End lies " + fixedText(placed.chordError, 4) +
                               " from where its Start, length and radii take it");
  }
  const Clothoid& clothoid = placed.clothoid;
  if (element.pi) {
    // The remainder brings the difference of two azimuths to within half a turn of zero, so 359.99
    // against 0.01 degrees counts as 0.02. The limit below is in radians, about 0.057 degrees.
    double in = std::abs(std::remainder(azimuthBetween(start, planeOf(*element.pi)) - clothoid.startAzimuth, twoPi));
    double out = std::abs(std::remainder(azimuthBetween(planeOf(*element.pi), end) - clothoid.azimuthAt(clothoid.length),
                                         twoPi));
    if (std::max(in, out) > 0.001) {
      refuseElement(element, "its PI lies off the tangents its Start, End, length, radii and rot give (by " +
                                 fixedText(std::max(in, out) * 180 / pi, 4) + " degrees)");
    }
  }
  // Tolerance and reach are in metres and are converted to the file's unit here; the note below
  // turns the deviation back into millimetres.
  SpiralChain chain = spiralChain(clothoid, spiralTolerance * unitsPerMetre_, spiralReach * unitsPerMetre_, 400);
  if (chain.pieces.empty()) refuseElement(element, "no chain of at most 400 arcs keeps within 1 mm of it");
  plan_.notes.push_back("Spiral at " + text::stationText(design_) + " (line " + std::to_string(element.line) +
                        "): " + std::to_string(chain.pieces.size()) + " arcs, largest deviation " +
                        fixedText(chain.deviation / unitsPerMetre_ * 1000, 3) + " mm for offsets up to " +
                        fixedText(spiralReach, 0) + " m");
  for (std::size_t i = 0; i < chain.pieces.size(); ++i) {
    const ChainPiece& piece = chain.pieces[i];
    bool last = i + 1 == chain.pieces.size();
    // The last joint's role holds only if the road ends here; nameJunction replaces it when
    // another element follows.
    const char* endRole = !last ? "PCC" : std::isinf(*element.radiusEnd) ? "ST" : "SC";
    DesignPoint to{piece.end.northing, piece.end.easting, {}};
    // A piece without curvature is a straight line and has no radius point. ROUTEGEN's station
    // moves on by the chord, the design's by the piece's own length.
    if (piece.curvature == 0) {
      addEntry(addPoint(element, to, "End", endRole), true);
      advance(element, distanceBetween(piece.start, piece.end), piece.length);
      continue;
    }
    std::int32_t pcEntry = plan_.entries.back();
    // Each curved piece gets a radius point of its own, unlike the pieces of a split arc, which
    // share one.
    std::int32_t rpNumber = addPoint(element, {piece.center.northing, piece.center.easting, {}}, "radius point", "RP");
    std::int32_t ptEntry = addPoint(element, to, "End", endRole);
    Rotation rot = piece.curvature > 0 ? Rotation::clockwise : Rotation::counterClockwise;
    if (runsLongWay(piece.start, piece.center, piece.end, rot)) ptEntry = -ptEntry;
    addEntry(-rpNumber, false);
    addEntry(ptEntry, true);
    // The measured arc and the clothoid's length may differ slightly, which is where station_ and
    // design_ part. advance also refuses a station equation inside a piece, so within a spiral one
    // is accepted only at a joint.
    advance(element, routegen::curveGeometryOf(pcEntry, -rpNumber, ptEntry, piece.start, piece.center, piece.end).arcLength,
            piece.length);
  }
}

}  // namespace landxml::baseline_building
