// Sine, cosine, arctangent and atan2 correctly rounded: for every double
// argument (every pair for atan2) the double nearest to the exact value (ties
// cannot occur), the same bits on every machine and with every C library. The
// geometry and the drawings use these in place of the C library's, whose last
// bit differs between platforms for some arguments.
//
// Infinities, zeros and NaN give what the standard functions give: sin and
// cos of an infinity are NaN, atan(+-inf) is +-pi/2 rounded, atan2 follows
// the C standard's table for zero and infinite legs, a NaN comes back as NaN.
// errno is left alone.
#pragma once

namespace math {

// x in radians.
double sin(double x);
double cos(double x);
// Radians in [-pi/2, pi/2].
double atan(double x);
// The angle of the point (x, y) from the x axis, radians in [-pi, pi].
double atan2(double y, double x);

}  // namespace math
