// Where things go on the sheet: round intervals, the ground extent of the
// plan and the frame that fits it to its box (north up, east right, one scale
// on both axes).
//
// Page units are millimetres of the printed sheet; page y grows downward.
#pragma once

#include <vector>

#include "roadplot/drawing.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

struct Box {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool contains(const Box& inner) const;
  bool overlaps(const Box& other) const;
};

// The round numbers of drawings: 1, 2 or 5 times a power of ten.
double roundAtLeast(double value);  // the smallest not below value (value > 0)
double roundAtMost(double value);   // the largest not above value (value > 0)

// The sheet scales 1:N of the scale rulers, N 1, 1.25, 1.5, 2, 2.5, 3, 4, 5,
// 6 or 7.5 times a power of ten: the smallest N not below the given one (> 0).
double sheetScaleAtLeast(double denominator);

// The station tick interval for a road of this length: the smallest round
// interval that puts at most 15 ticks along it.
double tickInterval(double roadLength);
// The multiples of the interval from first to last station.
std::vector<double> tickStations(double first, double last, double interval);

struct GroundExtent {
  double minNorthing = 0.0;
  double maxNorthing = 0.0;
  double minEasting = 0.0;
  double maxEasting = 0.0;
  bool empty = true;
  void add(Ground g);
  double width() const { return maxEasting - minEasting; }
  double height() const { return maxNorthing - minNorthing; }
};

// The ground the plan must show: the baseline with the bulge of every arc and
// the points. A radius point counts only when the plan would at most double
// in size to show it; one further off is left beyond the frame.
GroundExtent planExtent(const Drawing& drawing);

// Ground to page for the plan: the extent centred in the box, at least
// `margin` from its sides, one scale on both axes, north up, at the largest
// sheet scale 1:N that fits (N counted in millimetres of ground, one ground
// unit being `millimetresPerUnit`).
class PlanFrame {
 public:
  PlanFrame(const GroundExtent& extent, const Box& box, double margin, double millimetresPerUnit);
  svg::Point toPage(Ground g) const;
  Ground toGround(svg::Point p) const;
  double scale() const { return scale_; }  // page units per ground unit
  double scaleDenominator() const { return denominator_; }
  const Box& box() const { return box_; }

 private:
  Box box_;
  double scale_ = 1.0;
  double denominator_ = 1.0;
  double middleNorthing_ = 0.0;
  double middleEasting_ = 0.0;
};

// A scale bar of a round ground length of at most a quarter of the plan's
// width, in equal parts.
struct ScaleBar {
  double length = 0.0;  // ground units
  int parts = 1;
};
ScaleBar scaleBarFor(const PlanFrame& frame);

// The coordinate grid of the plan: a round interval at least `leastSpacing`
// page units apart, and the multiples of it whose lines cross the frame.
struct CoordinateGrid {
  double interval = 100.0;
  std::vector<double> northings;
  std::vector<double> eastings;
};
CoordinateGrid coordinateGrid(const PlanFrame& frame, double leastSpacing);

}  // namespace roadplot
