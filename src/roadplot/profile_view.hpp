// The profile view: stations along, elevations up and exaggerated; the grade
// lines between the PVIs, each vertical curve as the quadratic Bézier from its
// BVC to its EVC with the PVI as control point (exact for a symmetric
// parabola), the PVIs, BVCs, EVCs and high and low points marked and
// labelled, the grades in percent, a light grid with labels and axis titles,
// and the elevations of the staked points as dots.
#pragma once

#include "roadplot/drawing.hpp"
#include "roadplot/layout.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

// Stations and elevations to page for the profile.
class ProfileFrame {
 public:
  // The grid for the drawing's profile and baseline stations, at most `width`
  // wide and between a fixed least height and `mostHeight` high, with its top
  // left corner at (left, top). The vertical scale is the horizontal one times
  // the exaggeration.
  ProfileFrame(const Drawing& drawing, double left, double top, double width, double mostHeight);

  svg::Point toPage(double station, double elevation) const;
  const Box& grid() const { return grid_; }
  double horizontalScale() const { return horizontal_; }  // page units per ground unit, a sheet scale
  // N of the sheet scales 1:N along and up.
  double horizontalDenominator() const { return millimetresPerUnit_ / horizontal_; }
  double verticalDenominator() const { return millimetresPerUnit_ / vertical_; }
  double verticalScale() const { return vertical_; }
  double firstStation() const { return firstStation_; }
  double lastStation() const { return lastStation_; }
  double lowElevation() const { return low_; }
  double highElevation() const { return high_; }
  double stationInterval() const { return stationInterval_; }
  double elevationInterval() const { return elevationInterval_; }

 private:
  void fitElevations(double lowest, double highest, double mostHeight);
  double toSheetScale(double scale) const;  // the largest sheet scale not above it
  Box grid_;
  double millimetresPerUnit_ = 1000.0;
  double horizontal_ = 1.0;
  double vertical_ = 1.0;
  double firstStation_ = 0.0;
  double lastStation_ = 1.0;
  double low_ = 0.0;
  double high_ = 1.0;
  double stationInterval_ = 100.0;
  double elevationInterval_ = 1.0;
};

// The marks of the profile: the PVIs' circles, the ticks across the line at
// the BVCs and EVCs (each way from it).
inline constexpr double pviRadius = 0.9;
inline constexpr double curveEndTickHalf = 1.5;

// The least height of the profile's grid.
inline constexpr double leastProfileHeight = 40.0;
// The station axis title's baseline below the grid, and the elevation axis
// title's middle (its text turned to run upward) left of the grid: the room
// the sheet leaves around the grid for them.
inline constexpr double stationTitleDrop = 8.5;
inline constexpr double elevationTitleInset = 13.5;
svg::Point elevationTitlePlace(const ProfileFrame& frame);

void drawProfile(svg::Writer& writer, const Drawing& drawing, const ProfileFrame& frame);

// A piece of the profile line on the page: a grade from `from` to `to`, or a
// vertical curve from its BVC to its EVC with the PVI as control point.
struct ProfilePiece {
  svg::Point from;
  svg::Point control;
  svg::Point to;
  bool curve = false;
};
std::vector<ProfilePiece> profilePieces(const std::vector<Pvi>& profile, const ProfileFrame& frame);

// The profile line: "M first L BVC Q PVI EVC ... L last", one Q per curve.
svg::Path profilePath(const std::vector<ProfilePiece>& pieces);

}  // namespace roadplot
