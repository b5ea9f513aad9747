// MPFR as the reference: the correctly rounded double of sin, cos, atan and
// atan2, and their values to many more bits for the tests of the error
// bounds. The doubles are rounded in the exponent range of doubles, subnormals
// included, so that a subnormal result is rounded once.
#pragma once

#include <mpfr.h>

#include <utility>

namespace math_testing {

enum class Function { sine, cosine, arctangent };

// A scope with MPFR's exponent range that of doubles.
class DoubleExponents {
 public:
  DoubleExponents() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  ~DoubleExponents() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  DoubleExponents(const DoubleExponents&) = delete;
  DoubleExponents& operator=(const DoubleExponents&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// One MPFR number of a fixed precision.
class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// f(x) rounded to the precision of out.
inline void evaluate(Function f, double x, mpfr_ptr out) {
  Mpfr in(53);
  mpfr_set_d(in.get(), x, MPFR_RNDN);
  switch (f) {
    case Function::sine: mpfr_sin(out, in.get(), MPFR_RNDN); break;
    case Function::cosine: mpfr_cos(out, in.get(), MPFR_RNDN); break;
    case Function::arctangent: mpfr_atan(out, in.get(), MPFR_RNDN); break;
  }
}

// atan2(y, x) rounded to the precision of out.
inline void evaluateArctangent2(double y, double x, mpfr_ptr out) {
  Mpfr a(53), b(53);
  mpfr_set_d(a.get(), y, MPFR_RNDN);
  mpfr_set_d(b.get(), x, MPFR_RNDN);
  mpfr_atan2(out, a.get(), b.get(), MPFR_RNDN);
}

inline double correctlyRounded(Function f, double x) {
  DoubleExponents range;
  Mpfr in(53), out(53);
  mpfr_set_d(in.get(), x, MPFR_RNDN);
  int inexact = 0;
  switch (f) {
    case Function::sine: inexact = mpfr_sin(out.get(), in.get(), MPFR_RNDN); break;
    case Function::cosine: inexact = mpfr_cos(out.get(), in.get(), MPFR_RNDN); break;
    case Function::arctangent: inexact = mpfr_atan(out.get(), in.get(), MPFR_RNDN); break;
  }
  mpfr_subnormalize(out.get(), inexact, MPFR_RNDN);
  return mpfr_get_d(out.get(), MPFR_RNDN);
}

inline double correctlyRoundedArctangent2(double y, double x) {
  DoubleExponents range;
  Mpfr a(53), b(53), out(53);
  mpfr_set_d(a.get(), y, MPFR_RNDN);
  mpfr_set_d(b.get(), x, MPFR_RNDN);
  mpfr_subnormalize(out.get(), mpfr_atan2(out.get(), a.get(), b.get(), MPFR_RNDN), MPFR_RNDN);
  return mpfr_get_d(out.get(), MPFR_RNDN);
}

// sin x and cos x correctly rounded, in one call (a subnormal sine is that of
// a subnormal x, which rounds to x within 53 bits).
inline std::pair<double, double> sineAndCosine(double x) {
  Mpfr in(53), s(53), c(53);
  mpfr_set_d(in.get(), x, MPFR_RNDN);
  mpfr_sin_cos(s.get(), c.get(), in.get(), MPFR_RNDN);
  return {mpfr_get_d(s.get(), MPFR_RNDN), mpfr_get_d(c.get(), MPFR_RNDN)};
}

}  // namespace math_testing
