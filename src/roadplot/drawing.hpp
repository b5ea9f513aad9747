// What a road drawing shows, in the job's own terms: the baseline's elements,
// the station ticks along it, the points of the coordinate file and the
// vertical profile. Filled from the job by job_drawing; drawn by the views.
//
// Ground positions are northing and easting in the coordinate file's unit;
// azimuths are radians clockwise from north; stations are in the same unit
// as the coordinates; a curve's side is +1 when it turns clockwise (radius
// point on the right of the direction of travel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text/linear_units.hpp"

namespace roadplot {

struct Ground {
  double northing = 0.0;
  double easting = 0.0;
};

// One tangent or curve of the baseline, from its first point to its last
// (the PC and PT of a curve).
struct PlanElement {
  bool curve = false;
  std::int32_t startNumber = 0;
  std::int32_t endNumber = 0;
  Ground start;
  Ground end;
  double startStation = 0.0;
  double endStation = 0.0;
  // A curve only:
  std::int32_t centreNumber = 0;  // the radius point
  Ground centre;
  double radius = 0.0;        // the mean of the radii to the PC and the PT
  int side = 1;               // +1 clockwise, -1 counter-clockwise
  double centralAngle = 0.0;  // radians, above pi for a curve that runs the long way
};

// A tick across the baseline at a station.
struct StationTick {
  double station = 0.0;
  Ground position;  // on the baseline
  Ground right;     // unit vector at right angles to the right of the direction of travel
};

// A point of the coordinate file drawn as a dot.
struct PlotPoint {
  std::int32_t number = 0;
  Ground position;
  double elevation = -9999.0;     // -9999: none
  std::optional<double> station;  // from a station-and-offset description
};

struct Pvi {
  double station = 0.0;
  double elevation = 0.0;
  double curveLength = 0.0;  // of the symmetric vertical curve centred on it; 0 for none
};

// The no-elevation value of the coordinate file.
inline constexpr double noElevation = -9999.0;

// What the title block says of the job.
struct JobTitle {
  std::string job;            // the coordinate file's name
  std::string lines;          // the sequence lines of the baseline: "1-3"
  double startStation = 0.0;
  std::string profile;        // the PVI file's name; empty without one
  std::string date;           // of the drawing: "2026-12-25"
};

// The job, its lines, its start station and its profile on one line.
std::string titleLine(const JobTitle& title);

struct Drawing {
  JobTitle title;
  const text::LinearUnit* unit = nullptr;  // the unit of the coordinates when known
  std::vector<PlanElement> elements;
  double tickInterval = 100.0;
  std::vector<StationTick> ticks;
  std::vector<PlotPoint> points;
  std::vector<Pvi> profile;  // empty: no profile view
  double exaggeration = 10.0;
  // One ground unit on the sheet's scales: the unit's, or a metre's when
  // the unit is not known.
  double millimetresPerUnit() const { return unit != nullptr ? unit->millimetres : 1000.0; }
};

// A baseline point as the plan labels it: its number and its role
// ("start", "end", "PI", "PC", "PT", "PCC", "PRC", "RP").
struct BaselinePoint {
  std::int32_t number = 0;
  Ground position;
  std::string role;
};

// The baseline points of the elements in road order, radius points after
// their PC, each point once where two elements meet.
std::vector<BaselinePoint> baselinePoints(const std::vector<PlanElement>& elements);

}  // namespace roadplot
