// What a profile sheet writes of the design: the grade of each tangent, and
// of each vertical curve its BVC, PVI and EVC, its length, its K value and
// its high or low point. Worked from the PVIs alone, with the symmetric
// parabola ROUTEGEN stakes: over a curve of length L from the BVC, at x,
// elevation = BVC elevation + g1 x + (g2 - g1) x^2 / (2 L).
#pragma once

#include <optional>
#include <vector>

#include "roadplot/drawing.hpp"

namespace roadplot {

struct ProfilePlace {
  double station = 0.0;
  double elevation = 0.0;
};

// The grade between two PVIs, and the part of it the profile runs on: from
// the end of the curve behind to the start of the curve ahead (empty when
// the two curves meet).
struct GradeLine {
  ProfilePlace from;  // PVI behind
  ProfilePlace to;    // PVI ahead
  double grade = 0.0;  // rise over run, a fraction
  double tangentStart = 0.0;
  double tangentEnd = 0.0;
};

// The highest point of a crest or the lowest of a sag, where the curve's
// grade is zero within it.
struct TurningPoint {
  ProfilePlace place;
  bool high = true;
};

struct VerticalCurve {
  ProfilePlace bvc;
  ProfilePlace pvi;
  ProfilePlace evc;
  double length = 0.0;
  double backGrade = 0.0;
  double aheadGrade = 0.0;
  // Length over the change of grade in percent: the length that changes
  // the grade by 1 %. None when the grades are the same.
  std::optional<double> k;
  std::optional<TurningPoint> turning;
};

struct ProfileDesign {
  std::vector<GradeLine> grades;
  std::vector<VerticalCurve> curves;
};

// The design of a profile as ROUTEGEN accepts it (two PVIs or more, stations
// rising, no curve at the first or the last, curves not crossing).
ProfileDesign profileDesign(const std::vector<Pvi>& profile);

}  // namespace roadplot
