// The elements of the baseline: tangents and circular curves, each computed
// once from the points of the coordinate file, and the points along them.
#pragma once

#include <cstdint>
#include <vector>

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
  // the PC, from which the traversal turns.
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

// The tangent from entry k-1 to entry k, starting at the station given. An
// absent point ends the program with the "ERROR!" screen.
BaselineElement tangentElement(CoordinateFile& file, const BaselineList& list, int k, double startStation);

// The curve whose radius point is entry rpIndex, PC before it and PT after
// it. A curve without PT, an absent point (checked RP, PC, PT) and radii that
// differ by more than the tolerance end the program with their screens.
BaselineElement curveElement(CoordinateFile& file, const BaselineList& list, int rpIndex, double startStation);

// A baseline begins with a point of its first tangent or curve: a radius
// point first ends the program with its screen.
void requireTangentFirst(const BaselineList& list);

// Every element of the list in order, the stations counted from the start
// station exactly as the traversal counts them. A list that begins with a
// radius point ends the program, as the traversal does.
std::vector<BaselineElement> baselineElements(CoordinateFile& file, const BaselineList& list, double startStation);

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
