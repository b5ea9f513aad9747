// The first, fast evaluation of each function: a double-double value with a
// proven bound on its error. When every number within the bound rounds to the
// same double, that double is the correctly rounded result; otherwise (about
// once in 2^14 arguments for sin and cos, 2^23 for atan2, and near the zeros
// of sin and cos) the careful evaluation decides.
#pragma once

#include "common/math/double_double.hpp"

namespace math {

// The exact value lies within error of hi + lo.
struct Estimate {
  double hi = 0.0;
  double lo = 0.0;
  double error = 0.0;
};

// Whether every real number within e.error of e.hi + e.lo rounds to e.hi
// (|e.hi| a normal double, |e.lo| at most half an ulp of it).
bool settles(const Estimate& e);

// For finite x with |x| >= 2^-27.
Estimate sineEstimate(double x);
Estimate cosineEstimate(double x);
// atan(rise / run), or pi less it when backwards, for run in [1, 2) and rise
// in [2^-56, 2^57).
Estimate arctangentEstimate(double rise, double run, bool backwards);

// atan z for z in [0, 1], to a relative error below 2^-81.
DoubleDouble arctangentOfReduced(DoubleDouble z);

}  // namespace math
