// The making of a baseline plan from an alignment, element by element: the
// builder behind planBaseline, shared by baseline_plan.cpp (stations, lines,
// junctions and the split into baselines) and baseline_arcs.cpp (arcs and
// spirals made into arcs). Only those two files include it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "landxml/baseline_plan.hpp"

namespace landxml::baseline_building {

using routegen::PlanePoint;
using routegen::azimuthBetween;
using routegen::distanceBetween;
using routegen::pi;

inline constexpr double twoPi = 2 * pi;

// The angle from the direction to `from` clockwise round to the direction to
// `to`, both seen from the centre, in [0, 2 pi).
double clockwiseSweep(PlanePoint center, PlanePoint from, PlanePoint to);

// Whether an arc from pc about rp to pt, turning as rot says, needs a negative
// PT in the sequence file (see baseline_arcs.cpp).
bool runsLongWay(PlanePoint pc, PlanePoint rp, PlanePoint pt, Rotation rot);

// The design's stationing along the road: where each equation lies as an
// internal station (staStart plus the running length), and the station ahead.
struct Equation {
  long line = 0;
  double internal = 0.0;
  double ahead = 0.0;
};

// What the splitting into baselines needs of each entry: whether a baseline
// may end (and the next begin) there, and the design's stations there.
struct EntryStations {
  bool point = false;  // an element's end, not a radius point
  double back = 0.0;   // as the end of a baseline
  double ahead = 0.0;  // as the start of the next (other than back at an equation)
  bool equation = false;
  double measuredBack = 0.0, measuredAhead = 0.0;  // the same as ROUTEGEN measures them
};

class Builder {
 public:
  Builder(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName, double unitsPerMetre)
      : alignment_(alignment), fileName_(fileName), unitsPerMetre_(unitsPerMetre), nextNumber_(firstPoint),
        station_(alignment.staStart), design_(alignment.staStart), internal_(alignment.staStart) {}

  BaselinePlan build();

 private:
  std::vector<DesignElement> withArcsBetweenLines() const;
  [[noreturn]] void refuse(long line, const std::string& reason) const {
    throw cli::Failure{fileName_, reason, line};
  }
  [[noreturn]] void refuseElement(const DesignElement& element, const std::string& reason) const {
    refuse(element.line, std::string(elementName(element.kind)) + " at " + text::stationText(design_) + ": " +
                             reason);
  }
  void checkAlignment();
  void readEquations();
  void checkKind(const DesignElement& element) const;
  bool hasNoLength(const DesignElement& element) const;
  void startAt(const DesignElement& element);
  void addLine(const DesignElement& element);
  void addArc(const DesignElement& element);
  void addArcPiece(const DesignElement& element, std::int32_t rpNumber, routegen::PlanePoint from,
                   const DesignPoint& to, const char* role);
  void addSpiral(const DesignElement& element);
  void checkArcPoints(const DesignElement& element) const;
  void checkArcRadii(const DesignElement& element, PlanePoint pc, PlanePoint rp, PlanePoint pt) const;
  std::int32_t addPoint(const DesignElement& element, const DesignPoint& position, const char* which,
                        const std::string& role);
  void addEntry(std::int32_t entry, bool point);
  void advance(const DesignElement& element, double measured, double designed);
  void nameJunction(const DesignElement& element);
  void splitIntoBaselines();

  const Alignment& alignment_;
  const std::string& fileName_;
  double unitsPerMetre_;
  std::int64_t nextNumber_;
  double station_;   // as ROUTEGEN measures it along the baseline
  double design_;    // the design's station, equations applied
  double internal_;  // staStart plus the design's running length
  std::vector<Equation> equations_;
  std::size_t nextEquation_ = 0;
  std::vector<EntryStations> stations_;  // one per entry
  BaselinePlan plan_;
  const DesignElement* previous_ = nullptr;
};

}  // namespace landxml::baseline_building
