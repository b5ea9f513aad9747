// Measured points held against the design: their station and offset, the
// design elevation there, the cut or fill, and the miss from the point that
// was staked under the same number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file.hpp"
#include "stakeout/baseline_position.hpp"
#include "stakeout/opened_job.hpp"
#include "stakeout/table.hpp"

namespace stakeout {

// The measured point against the staked one: measured minus staked, and
// the horizontal miss split along the road (ahead positive) and across it
// (right positive) at the staked point.
struct Miss {
  double dn = 0.0;
  double de = 0.0;
  std::optional<double> dz;  // none when either has no elevation
  double horizontal = 0.0;
  double along = 0.0;
  double across = 0.0;
};

struct CheckedPoint {
  std::int32_t number = 0;  // 0 for a point typed on the command line
  BaselinePosition position;
  std::optional<double> design;    // none off the baseline or outside the profile
  std::optional<double> measured;
  std::optional<double> cutFill;   // measured minus design
  std::optional<Miss> miss;
};

// The point at the northing and easting, with its measured elevation if
// any; vertical is the vertical offset as verticalOffsetOf gives it. A
// superelevation the job cannot give at the point's side is a cli::Failure on
// the superelevation file.
CheckedPoint checkPoint(const OpenedJob& job, const std::string& vertical, routegen::PlanePoint at,
                        std::optional<double> measured);

// The miss of the measured point from the staked one, along and across the
// road as it runs at the staked point.
Miss missOf(const OpenedJob& job, const routegen::PointRecord& measured, const routegen::PointRecord& staked);

// "C 0.1230" (ground above design), "F 0.0450", or "0.0000" on grade.
std::string cutFillText(double difference);

// The report: one row per point, its number first.
Table checkTable(const std::vector<CheckedPoint>& points);

// The summary lines: points checked and off the baseline, the worst and
// RMS horizontal miss and dZ, the points outside the tolerance.
std::string checkSummary(const std::vector<CheckedPoint>& points, double tolerance);

}  // namespace stakeout
