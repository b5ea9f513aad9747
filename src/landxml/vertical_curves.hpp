// A vertical curve of a design profile, parabolic or circular, on the grades
// of its PVI, and how far a symmetric parabola through the same PVI lies
// from it.
#pragma once

namespace landxml {

struct VerticalCurve {
  double station = 0.0;     // of the PVI
  double elevation = 0.0;   // of the PVI
  double backGrade = 0.0;   // rise over run
  double aheadGrade = 0.0;
  double length = 0.0;      // horizontal
  bool circular = false;
  double radius = 0.0;      // of a circular one
};

// The radius of the circle tangent to both grades whose horizontal length is
// the curve's length.
double circleRadiusFor(const VerticalCurve& curve);

// The largest difference of elevation, at any station, between the curve
// (with its grades beyond it) and the symmetric parabola of the given length
// through the same PVI on the same grades.
double parabolaDeparture(const VerticalCurve& curve, double parabolaLength);

}  // namespace landxml
