// Alignment geometry: directions, distances and circular curves between
// points in the plane, and the baseline points they are read from.
#pragma once

#include <cstdint>

#include "common/text/plain_text.hpp"

namespace routegen {

class CoordinateFile;

using text::pi;
// One second of arc in radians, as the decimal value written here.
inline constexpr double arcSecond = 4.848136811e-06;
// The radii of a curve may differ by 0.02, held in single precision.
inline constexpr double radiiTolerance = static_cast<double>(0.02f);

struct CurveGeometry {
  double r1 = 0.0;         // radius point to PC
  double r2 = 0.0;         // radius point to PT
  double arcLength = 0.0;  // mean radius times central angle
  int side = 1;            // +1 when the curve turns clockwise
};

struct PlanePoint {
  double northing = 0.0;
  double easting = 0.0;
};

// Direction from |from| to |to|, radians clockwise from north, [0, 2 pi).
double azimuthBetween(PlanePoint from, PlanePoint to);
double distanceBetween(PlanePoint a, PlanePoint b);

// Two directions are the same when they differ by at most one second of arc,
// also across north (a full turn either way).
bool sameDirection(double a1, double a2);

// Point |entry| of the coordinate file (a radius point's negative entry by
// its magnitude); an absent point throws AlignmentError (UnusedBaselinePoint).
PlanePoint baselinePoint(CoordinateFile& file, std::int32_t entry);

// Radii, arc length and side of the curve PC, RP, PT at the given positions;
// the entries (with their signs) give the long-way rule. Radii that differ by
// more than the tolerance throw AlignmentError (RadiiDoNotMatch).
CurveGeometry curveGeometryOf(std::int32_t pcEntry, std::int32_t rpEntry, std::int32_t ptEntry,
                              PlanePoint pc, PlanePoint rp, PlanePoint pt);

}  // namespace routegen
