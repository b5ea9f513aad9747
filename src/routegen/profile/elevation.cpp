// Elevations along the profile: straight grades between PVI entries and
// symmetric parabolic vertical curves centred on them, plus the cross-slope
// and constant terms of the vertical offset.
#include "routegen/profile/elevation.hpp"

#include <algorithm>
#include <cmath>

#include "routegen/shell/program_state.hpp"

namespace routegen {

namespace {

// Keeps an entry count inside the rows a table can hold.
int usableCount(int count) { return std::clamp(count, 0, maxEntries); }

// The row where the interval search starts. Odd points of the point-list walk
// start at the entry before the profile cursor (never before entry 1); every
// other lookup starts at entry 1. The start is kept within 1..n-1 whatever the
// cursor holds, so that entry q+1 always exists.
int searchStart(const ProgramState& state, int n) {
  int q = 1;
  if (state.exports.pointListMode && state.traversal.mode == 'o') q = std::max(state.profile.cursor, 1) - 1;
  return std::clamp(q, 1, n - 1);
}

// Elevation of the profile at s, S(1) <= s <= S(n), with n >= 2.
double gradeLineElevation(ProgramState& state, double s, int n) {
  ProfileTable& p = state.profile;
  const auto& t = p.row;
  int q = searchStart(state, n);
  while (q < n - 1 && t[q + 1][1] < s) ++q;
  // q+1 is now the first entry from the start whose station is not below s.
  if (t[q][3] != 0 && s <= t[q][1] + t[q][3] / 2.0) return curveElevation(state, s, q);
  if (s > t[q + 1][1] - t[q + 1][3] / 2.0) return curveElevation(state, s, q + 1);
  if (t[q][1] == t[q + 1][1]) {
    // Two entries at one station: the grade ending at the first of them.
    p.currentGrade = 0.0;
    return t[q][2];
  }
  const double g = (t[q + 1][2] - t[q][2]) / (t[q + 1][1] - t[q][1]);
  p.currentGrade = g;
  return t[q][2] + (s - t[q][1]) * g;
}

}  // namespace

double profileElevation(ProgramState& state, double s) {
  ProfileTable& p = state.profile;
  RunParameters& run = state.parameters;
  p.onVerticalCurve = false;
  const int n = usableCount(p.count);
  double result = noElevation;
  if (!p.inUse || n < 2 || s < p.row[1][1] || s > p.row[n][1] || run.verticalOffsetText == noElevations) {
    p.currentGrade = 0.0;
  } else {
    result = gradeLineElevation(state, s, n);
  }
  // The rate follows the station even where the station has no elevation.
  if (run.superelevationSlope) run.crossSlope = superelevationRate(state.superelevation, run.slopeDistance, s);
  if (result != noElevation) result = result + (std::fabs(run.slopeDistance) * run.crossSlope + run.verticalConstant);
  return result;
}

double curveElevation(ProgramState& state, double s, int k) {
  ProfileTable& p = state.profile;
  const auto& t = p.row;
  // A validated table puts curves on inner entries only; the clamp merely
  // keeps k-1 and k+1 inside the table for any other caller.
  k = std::clamp(k, 1, tableRows - 2);
  p.onVerticalCurve = true;
  const double g1 = (t[k][2] - t[k - 1][2]) / (t[k][1] - t[k - 1][1]);  // back grade
  const double g2 = (t[k + 1][2] - t[k][2]) / (t[k + 1][1] - t[k][1]);  // ahead grade
  const double length = t[k][3];
  const double r = (g1 - g2) / (2.0 * length);
  const double x = s - (t[k][1] - length / 2.0);  // distance from the BVC
  p.currentGrade = g1 - 2.0 * r * x;
  // The back tangent extended from entry k-1, minus the parabolic offset.
  return t[k - 1][2] + g1 * (s - t[k - 1][1]) - r * (x * x);
}

}  // namespace routegen
