// Elevations along the profile: straight grades between PVI entries and
// symmetric parabolic vertical curves centred on them, plus the cross-slope
// and constant terms of the vertical offset.
#include "routegen/profile/elevation.hpp"

#include <algorithm>
#include <cmath>

namespace routegen {

namespace {

// The profile's own value at a station, before the vertical offset: plain
// numbers, so that the value handed back is put together once (an optional
// filled in part and then copied is slow to read back).
struct ProfileValue {
  double elevation;
  double grade;
  bool onVerticalCurve;
};

ProfileValue curveValue(const ProfileTable& profile, double s, int k) {
  // A validated table puts curves on inner entries only; the clamp merely
  // keeps k-1 and k+1 inside the table for any other caller.
  k = std::clamp(k, 1, tableRows - 2);
  const ProfileRow& back = profile.rowAt(k - 1);
  const ProfileRow& pvi = profile.rowAt(k);
  const ProfileRow& ahead = profile.rowAt(k + 1);
  const double g1 = (pvi.elevation - back.elevation) / (pvi.station - back.station);    // back grade
  const double g2 = (ahead.elevation - pvi.elevation) / (ahead.station - pvi.station);  // ahead grade
  const double length = pvi.curveLength;
  const double r = (g1 - g2) / (2.0 * length);
  const double x = s - (pvi.station - length / 2.0);  // distance from the BVC
  // The back tangent extended from entry k-1, minus the parabolic offset.
  return {back.elevation + g1 * (s - back.station) - r * (x * x), g1 - 2.0 * r * x, true};
}

// The plain profile at s, S(1) <= s <= S(n), with n >= 2.
ProfileValue gradeLineValue(const ProfileTable& profile, double s, int n, int searchFrom, GradeLineMemory& memory) {
  int q = std::clamp(searchFrom, 1, n - 1);
  while (q < n - 1 && profile.rowAt(q + 1).station < s) ++q;
  // q+1 is now the first entry from the start whose station is not below s.
  const ProfileRow& at = profile.rowAt(q);
  const ProfileRow& next = profile.rowAt(q + 1);
  if (at.curveLength != 0 && s <= at.station + at.curveLength / 2.0) return curveValue(profile, s, q);
  if (s > next.station - next.curveLength / 2.0) return curveValue(profile, s, q + 1);
  if (at.station == next.station) {
    // Two entries at one station: the grade ending at the first of them.
    return {at.elevation, 0.0, false};
  }
  if (memory.entry != q) memory = {q, (next.elevation - at.elevation) / (next.station - at.station)};
  const double g = memory.grade;
  return {at.elevation + (s - at.station) * g, g, false};
}

}  // namespace

Elevation elevationAt(const ProfileTable& profile, const SuperelevationTables& superelevation,
                      const std::optional<VerticalOffset>& vertical, double s, int searchFrom) {
  GradeLineMemory memory;
  return elevationAt(profile, superelevation, vertical, s, searchFrom, memory);
}

Elevation elevationAt(const ProfileTable& profile, const SuperelevationTables& superelevation,
                      const std::optional<VerticalOffset>& vertical, double s, int searchFrom,
                      GradeLineMemory& memory) {
  if (!vertical) return {std::nullopt, 0.0, false, 0.0};
  // The rate follows the station even where the station has no elevation.
  const double crossSlope = vertical->superelevationSlope
                                ? superelevationRate(superelevation, vertical->slopeDistance, s)
                                : vertical->crossSlope;
  const int n = profile.usableCount();
  if (!profile.inUse || n < 2 || s < profile.rowAt(1).station || s > profile.rowAt(n).station) {
    return {std::nullopt, 0.0, false, crossSlope};
  }
  const ProfileValue v = gradeLineValue(profile, s, n, searchFrom, memory);
  return {v.elevation + (std::fabs(vertical->slopeDistance) * crossSlope + vertical->constant), v.grade,
          v.onVerticalCurve, crossSlope};
}

Elevation curveElevation(const ProfileTable& profile, double s, int k) {
  const ProfileValue v = curveValue(profile, s, k);
  return {v.elevation, v.grade, v.onVerticalCurve, 0.0};
}

}  // namespace routegen
