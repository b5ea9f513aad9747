// Alignment geometry between points of the coordinate file.
#pragma once

#include <cstdint>

namespace routegen {

struct ProgramState;

inline constexpr double pi = 3.141592653589793;
// One second of arc in radians, as the decimal value written here.
inline constexpr double arcSecond = 4.848136811e-06;
// The radii of a curve may differ by 0.02, held in single precision.
inline constexpr double radiiTolerance = static_cast<double>(0.02f);

// Direction from point |a| to point |b|, radians clockwise from north, [0, 2 pi).
double azimuth(ProgramState& state, std::int32_t a, std::int32_t b);

// Horizontal distance between points |a| and |b|; a point that is absent ends
// the program with the "ERROR!" screen.
double pointDistance(ProgramState& state, std::int32_t a, std::int32_t b);

struct CurveGeometry {
  double r1 = 0.0;         // radius point to PC
  double r2 = 0.0;         // radius point to PT
  double arcLength = 0.0;  // mean radius times central angle
  int side = 1;            // +1 when the curve turns clockwise
};

// Radii, arc length and side of the curve PC, RP, PT (entries as stored, with
// their signs); radii that differ by more than the tolerance end the program.
CurveGeometry curveGeometry(ProgramState& state, std::int32_t pc, std::int32_t rp, std::int32_t pt);

}  // namespace routegen
