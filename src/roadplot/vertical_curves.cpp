/*
 * Works out a profile's straight grades and parabolic curves from its PVIs. One pass over
 * neighbouring pairs gives the grade lines; a second over interior PVIs builds each curve from the
 * grades on either side, then finds its turning point. Stations must rise, since every grade
 * divides by a station difference.
 */
#include "roadplot/vertical_curves.hpp"

#include <cmath>

namespace roadplot {
namespace {

double gradeBetween(const Pvi& a, const Pvi& b) { return (b.elevation - a.elevation) / (b.station - a.station); }

// Where the curve's grade g1 + (g2 - g1) x / L is zero, when that is on it.
std::optional<TurningPoint> turningPointOf(const VerticalCurve& c) {
  const double change = c.aheadGrade - c.backGrade;
  // Grades of one sign never level out; a zero grade at either end puts the turning point on the
  // BVC or EVC.
  if (change == 0.0 || c.backGrade * c.aheadGrade > 0.0) return std::nullopt;
  // Grades +0.02 and -0.03 over 100 give x = 0.02 * 100 / 0.05 = 40, a high point.
  const double x = -c.backGrade * c.length / change;
  const double elevation = c.bvc.elevation + c.backGrade * x + change * x * x / (2 * c.length);
  return TurningPoint{{c.bvc.station + x, elevation}, change < 0};
}

VerticalCurve curveAt(const Pvi& back, const Pvi& pvi, const Pvi& ahead) {
  VerticalCurve c;
  c.length = pvi.curveLength;
  c.backGrade = gradeBetween(back, pvi);
  c.aheadGrade = gradeBetween(pvi, ahead);
  const double half = c.length / 2;
  c.pvi = {pvi.station, pvi.elevation};
  c.bvc = {pvi.station - half, pvi.elevation - c.backGrade * half};
  c.evc = {pvi.station + half, pvi.elevation + c.aheadGrade * half};
  const double change = std::fabs(c.aheadGrade - c.backGrade) * 100;
  if (change > 0.0) c.k = c.length / change;
  // Comes last because it reads the BVC, grades and length set above.
  c.turning = turningPointOf(c);
  return c;
}

}  // namespace

ProfileDesign profileDesign(const std::vector<Pvi>& profile) {
  ProfileDesign design;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const Pvi& a = profile[i];
    const Pvi& b = profile[i + 1];
    GradeLine line{{a.station, a.elevation}, {b.station, b.elevation}, gradeBetween(a, b),
                   a.station + a.curveLength / 2, b.station - b.curveLength / 2};
    // Keeps the tangent empty, not negative, where the curves meet or overlap.
    if (line.tangentEnd < line.tangentStart) line.tangentEnd = line.tangentStart;
    design.grades.push_back(line);
  }
  for (std::size_t k = 1; k + 1 < profile.size(); ++k) {
    if (profile[k].curveLength > 0) design.curves.push_back(curveAt(profile[k - 1], profile[k], profile[k + 1]));
  }
  return design;
}

}  // namespace roadplot
