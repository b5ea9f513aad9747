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
  std::string role;  // POB, PC, RP, PT, PCC, PRC, AP, POT, POC, POE; TS, SC, CS, ST, SS at spirals
  double station = 0.0;
  DesignPoint position;
  std::string description() const;  // role and station, at most 16 characters
};

// A station equation: from internal station `internal` (staStart plus the
// running length) on, stations run from `ahead`.
struct StationShift {
  double internal = 0.0;
  double ahead = 0.0;
};

// The design's station of an internal station.
double stationAhead(const std::vector<StationShift>& shifts, double internal);

// One baseline of the road: entries first to last of the plan's entries (the
// first one is the last one of the baseline before it), with the design's
// stations of its first and last point.
struct Baseline {
  std::size_t first = 0, last = 0;
  double startStation = 0.0;
  double endStation = 0.0;
  double measuredEndStation = 0.0;  // as ROUTEGEN measures it from the start station
};

struct BaselinePlan {
  std::vector<BaselinePoint> points;   // in number order
  std::vector<std::int32_t> entries;   // the whole road; radius points, and PTs of arcs the long way, negative
  std::vector<Baseline> baselines;     // consecutive, at most 200 entries each
  double endStation = 0.0;             // the design's station of the road's end
  double measuredEndStation = 0.0;     // and ROUTEGEN's on the last baseline, which arcs for spirals move a little
  double internalEndStation = 0.0;     // staStart plus the road's length, as if it had no station equations
  std::vector<StationShift> shifts;    // the station equations, in order
  std::vector<std::string> notes;      // what became of spirals and skipped elements, for the summary
};

// The entries of one baseline as its sequence lines hold them (its first
// entry is a point, never the negative PT of the baseline before).
std::vector<std::int32_t> baselineEntries(const BaselinePlan& plan, const Baseline& baseline);

// The limits a spiral's chain of arcs keeps to, in metres (converted to the
// file's unit by unitsPerMetre).
inline constexpr double spiralTolerance = 0.001;
inline constexpr double spiralReach = 30.0;

// Builds the baseline, refusing (cli::Failure on fileName, at the element's
// line) what a baseline cannot hold: chains, irregular lines, spirals other
// than clothoids, gaps between elements, arcs whose length or radii do not
// agree, points a coordinate file cannot keep. Clothoids become chains of
// arcs; station equations and roads of more than 200 entries become several
// consecutive baselines. unitsPerMetre is the file's linear unit's count in
// a metre (for the spirals' tolerances).
BaselinePlan planBaseline(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName,
                          double unitsPerMetre = 1.0);

// How far an arc turns from start to end about its centre in the direction
// of rot, in (0, 2 pi]; from the coordinates alone.
double turningAngle(routegen::PlanePoint start, routegen::PlanePoint center, routegen::PlanePoint end, Rotation rot);

// The length of a design element from its own numbers: a line's from its
// points, an arc's from its points and rot, others from their length
// attribute (0 when it has none).
double elementLength(const DesignElement& element);

routegen::PlanePoint planeOf(const DesignPoint& point);

}  // namespace landxml
