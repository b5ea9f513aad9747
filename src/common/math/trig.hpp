// Sine, cosine and arctangent correctly rounded: for every double argument the
// double nearest to the exact value (ties cannot occur), the same bits on every
// machine and with every C library. The geometry uses these in place of the
// C library's, whose last bit differs between platforms for some arguments.
//
// Infinities and NaN give what the standard functions give: sin and cos of an
// infinity are NaN, atan(+-inf) is +-pi/2 rounded, a NaN comes back as NaN.
// errno is left alone.
#pragma once

namespace math {

// x in radians.
double sin(double x);
double cos(double x);
// Radians in [-pi/2, pi/2].
double atan(double x);

}  // namespace math
