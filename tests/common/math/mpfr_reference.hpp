// MPFR as the reference: the correctly rounded double of sin, cos and atan,
// and their values to many more bits for the tests of the error bounds.
// MPFR's exponent range is far wider than a double's; none of these results
// is a subnormal double that would then be rounded twice (sin and atan of a
// subnormal x round to x at 53 bits already).
#pragma once

#include <mpfr.h>

#include <utility>

namespace math_testing {

enum class Function { sine, cosine, arctangent };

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

inline double correctlyRounded(Function f, double x) {
  Mpfr out(53);
  evaluate(f, x, out.get());
  return mpfr_get_d(out.get(), MPFR_RNDN);
}

// sin x and cos x correctly rounded, in one call.
inline std::pair<double, double> sineAndCosine(double x) {
  Mpfr in(53), s(53), c(53);
  mpfr_set_d(in.get(), x, MPFR_RNDN);
  mpfr_sin_cos(s.get(), c.get(), in.get(), MPFR_RNDN);
  return {mpfr_get_d(s.get(), MPFR_RNDN), mpfr_get_d(c.get(), MPFR_RNDN)};
}

}  // namespace math_testing
