// The baseline of a job made from a LandXML alignment: the points of the
// coordinate file (the start point, then each element's end, an arc's radius
// point before its end) and the baseline list of the sequence file, with the
// stations ROUTEGEN gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "landxml/design.hpp"
#include "routegen/alignment/geometry.hpp"

namespace landxml {

// Junctions closer than this share one point; farther apart is a gap.
inline constexpr double junctionTolerance = 0.001;
// An arc's length and radius attributes agree with its points to this part.
inline constexpr double arcAgreement = 0.001;

struct BaselinePoint {
  std::int32_t number = 0;
  std::string role;  // POB, PC, RP, PT, PCC, PRC, AP, POT, POE
  double station = 0.0;
  DesignPoint position;
  std::string description() const;  // role and station, at most 16 characters
};

struct BaselinePlan {
  std::vector<BaselinePoint> points;   // in number order
  std::vector<std::int32_t> entries;   // radius points, and PTs of arcs the long way, negative
  double endStation = 0.0;
};

// Builds the baseline, refusing (cli::Failure on fileName, at the element's
// line) what a baseline cannot hold: spirals, chains, irregular lines,
// station equations, gaps between elements, arcs whose length or radii do not
// agree, points a coordinate file cannot keep, more than 200 entries.
BaselinePlan planBaseline(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName);

// How far an arc turns from start to end about its centre in the direction
// of rot, in (0, 2 pi]; from the coordinates alone.
double turningAngle(routegen::PlanePoint start, routegen::PlanePoint center, routegen::PlanePoint end, Rotation rot);

// The length of a design element from its own numbers: a line's from its
// points, an arc's from its points and rot, others from their length
// attribute (0 when it has none).
double elementLength(const DesignElement& element);

routegen::PlanePoint planeOf(const DesignPoint& point);

}  // namespace landxml
