// Where a point lies against the baseline: the station and offset of the
// nearest point of the baseline, as ROUTEGEN's own geometry places points
// (on a curve the radius changes evenly from the PC's to the PT's).
#pragma once

#include <vector>

#include "routegen/alignment/element.hpp"

namespace stakeout {

enum class Place { onBaseline, beforeStart, pastEnd };

struct BaselinePosition {
  Place place = Place::onBaseline;
  double station = 0.0;     // of the nearest point of the baseline
  double offset = 0.0;      // positive to the right of the direction of travel
  double distance = 0.0;    // off the baseline: from its first or last point
  double direction = 0.0;   // of travel at the nearest point, radians clockwise from north
};

// Within this much of an element's end, a point counts as level with it.
inline constexpr double levelWithEnd = 1e-7;

// Finds the nearest point of the baseline: on a tangent the foot of the
// perpendicular, on a curve the point on the radius through the point. Where
// the nearest is an element end (the outer side of an angle point, or a
// point beyond the first or the last element) the station is that end's;
// before the first element or past the last the point is off the baseline
// and its distance from the end is given. Of two elements equally near, the
// earlier one.
//
// Each element is held in a circle that contains it, so that only the
// elements whose circle comes nearer than the nearest found so far are
// worked out; the search starts at the element the last point was nearest.
class BaselineLocator {
 public:
  explicit BaselineLocator(const std::vector<routegen::BaselineElement>& elements);
  BaselinePosition positionOf(routegen::PlanePoint point) const;

  struct Bound {
    routegen::PlanePoint centre;
    double radius = 0.0;
    double endAzimuth = 0.0;  // a curve's: from its radius point to its PT
  };

 private:
  const std::vector<routegen::BaselineElement>& elements_;
  std::vector<Bound> bounds_;
  mutable std::size_t last_ = 0;
};

// The same for one point.
BaselinePosition baselinePositionOf(const std::vector<routegen::BaselineElement>& elements,
                                    routegen::PlanePoint point);

}  // namespace stakeout
