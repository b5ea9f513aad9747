// Alignment geometry between points of the coordinate file.
#pragma once

#include <cstdint>

#include "common/text/plain_text.hpp"
#include "routegen/alignment/baseline.hpp"

namespace routegen {

class CoordinateFile;

using text::pi;
// One second of arc in radians, as the decimal value written here.
inline constexpr double arcSecond = 4.848136811e-06;
// The radii of a curve may differ by 0.02, held in single precision.
inline constexpr double radiiTolerance = static_cast<double>(0.02f);

// Direction from point |a| to point |b|, radians clockwise from north, [0, 2 pi).
double azimuth(CoordinateFile& file, std::int32_t a, std::int32_t b);

// Horizontal distance between points |a| and |b|; a point that is absent ends
// the program with the "ERROR!" screen.
double pointDistance(CoordinateFile& file, std::int32_t a, std::int32_t b);

struct CurveGeometry {
  double r1 = 0.0;         // radius point to PC
  double r2 = 0.0;         // radius point to PT
  double arcLength = 0.0;  // mean radius times central angle
  int side = 1;            // +1 when the curve turns clockwise
};

// Radii, arc length and side of the curve PC, RP, PT (entries as stored, with
// their signs); radii that differ by more than the tolerance end the program.
CurveGeometry curveGeometry(CoordinateFile& file, std::int32_t pc, std::int32_t rp, std::int32_t pt);

// The same geometry from points in memory, for the traversal, which reads the
// points of an element once. The pure forms below take plane positions.
struct PlanePoint {
  double northing = 0.0;
  double easting = 0.0;
};

double azimuthBetween(PlanePoint from, PlanePoint to);
double distanceBetween(PlanePoint a, PlanePoint b);

// Point |entry| of the coordinate file; an absent point ends the program with
// the "ERROR!" screen.
PlanePoint baselinePoint(CoordinateFile& file, std::int32_t entry);

// Curve geometry of PC, RP, PT at the given positions; the entries (with
// their signs) give the long-way rule and the text of the radii stop.
CurveGeometry curveGeometryOf(std::int32_t pcEntry, std::int32_t rpEntry, std::int32_t ptEntry,
                              PlanePoint pc, PlanePoint rp, PlanePoint pt);

// Junction tests: true when the offset point where the element at index k
// (the traversal's current element index) begins coincides with the end of
// the element before it, so no start point is needed. k is the index of the
// tangent's end point, or of the curve's PT; the element before the junction
// must exist (k > 2 for a tangent, k > 3 for a curve).
bool tangentJunctionSmooth(CoordinateFile& file, const BaselineList& list, int k);
bool curveJunctionSmooth(CoordinateFile& file, const BaselineList& list, int k, int curveSide);

}  // namespace routegen
