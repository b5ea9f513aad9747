// The elements of the baseline: tangents and circular curves, each computed
// once from the points of the coordinate file, and the points along them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "routegen/alignment/alignment_error.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/geometry.hpp"

namespace routegen {

class CoordinateFile;

enum class ElementKind { tangent, curve };

// The direction of a tangent and its right normal as cosines and sines,
// worked out once for the element, so that its points need none of their own.
struct TangentFrame {
  bool set = false;
  double cosDirection = 1.0;
  double sinDirection = 0.0;
  double cosNormal = 0.0;
  double sinNormal = 1.0;
};

struct BaselineElement {
  ElementKind kind = ElementKind::tangent;
  int endIndex = 0;               // list index of the tangent's end point, or of the curve's PT
  bool lastElement = false;       // no element follows it in the list
  std::int32_t startEntry = 0;    // the entries as stored, with their signs: start (PC),
  std::int32_t endEntry = 0;      // end (PT; negative for a curve that runs the long way)
  std::int32_t radiusEntry = 0;   // and, for a curve, its radius point
  PlanePoint start;
  PlanePoint end;
  PlanePoint radiusPoint;         // a curve's only
  // A tangent's azimuth; for a curve the direction from the radius point to
  // the PC, from which a walk along it turns.
  double direction = 0.0;
  double length = 0.0;            // along the baseline: the tangent's length or the arc length
  CurveGeometry curve;            // a curve's radii, arc length and side
  double startStation = 0.0;      // stations counted from the start station
  double endStation = 0.0;        // startStation + length
  TangentFrame frame;             // a tangent's, for its direction

  bool isCurve() const { return kind == ElementKind::curve; }
  double meanRadius() const { return (curve.r1 + curve.r2) / 2; }
  // The direction of travel at the start (at the PC, at right angles to the
  // radius; not reduced to [0, 2 pi)).
  double azimuthAtStart() const;
};

// The elements of a baseline list, computed once from the list and the
// coordinate file, in order, with the stations counted from the start
// station. A fault ends the list early: the elements before it are kept, and
// the fault is what comes after them, so that a walk stakes what lies before
// it and stops where it meets it. A list that begins with a radius point has
// no element and that fault.
struct Alignment {
  double startStation = 0.0;  // the station of the first baseline point
  std::vector<BaselineElement> elements;
  std::optional<AlignmentFault> fault;
};

Alignment alignmentOf(CoordinateFile& file, const BaselineList& list, double startStation);

// The elements alone, for the programs that draw or export the whole
// baseline: a fault anywhere throws AlignmentError.
std::vector<BaselineElement> baselineElements(CoordinateFile& file, const BaselineList& list, double startStation);

// Whether the element |after| goes on from |before| without a turn at their
// junction, so that no offset point is needed where it begins: after a
// tangent or a curve, a tangent in the same direction of travel (within a
// second of arc); after a tangent, a curve whose radius point lies at right
// angles to it on the side the curve turns to; after a curve, a curve whose
// radius point lies on the line through the junction and the first radius
// point.
bool smoothJunction(const BaselineElement& before, const BaselineElement& after);

// The point at a distance along the element and an offset to the right of it
// (negative to the left). On a curve the radius changes evenly from R1 to R2;
// a curve of no length has only its PC.
PlanePoint pointAt(const BaselineElement& element, double along, double offset);

// The end of the element at the offset: on a curve along the radius through
// the PT, at R2.
PlanePoint endPointOf(const BaselineElement& element, double offset);

// Whether the offset reaches a curve's radius point or goes beyond it (to the
// inside at least the smaller radius): its points would lie on the far side
// of the radius point, mirrored. Never for a tangent.
bool offsetPastRadiusPoint(const BaselineElement& element, double offset);

// A curve's mid-point at the offset: at right angles to the chord from PC to
// PT, at the mean radius.
PlanePoint midCurvePointOf(const BaselineElement& element, double offset);

}  // namespace routegen
