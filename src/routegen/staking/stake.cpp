// The walk along the baseline: it goes through the elements of the alignment
// by station and has a point made at every station it visits.
//
// Stepping by an interval: a station is a multiple of the interval when its
// quotient by the interval is a whole number, or when it equals the nearest
// whole multiple k x interval as computed in double. The next multiple is the
// first of (floor(q) + 1) x interval, (floor(q) + 2) x interval, ... that lies
// beyond the station. For intervals and stations that are exact in binary
// (25, 12.5, whole stations) this is plain stepping by the interval; for
// others (0.01, 0.29) it neither repeats nor skips a station.
#include "routegen/staking/stake.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "routegen/alignment/alignment_error.hpp"
#include "routegen/profile/elevation.hpp"
#include "routegen/staking/station_point.hpp"

namespace routegen {
namespace {

// One walk: what it was asked for, and where it is.
struct Walk {
  const Alignment& alignment;
  const Road& road;
  const StakingRequest& request;
  PointOutput& output;
  bool allStations;  // mode allStations; the other mode works one odd station
  double first;
  double last;
  double interval;
  double startStation;
  double offset;                 // the horizontal offset
  text::FixedText offsetPart;    // the description's part after the station, the same for every point
  std::size_t element = 0;       // the element worked on, or the number of elements at the end
  double currentStation = 0.0;
  bool stopped = false;
  std::optional<std::size_t> refusedCurve;  // the last curve whose points the offset put past its radius point
  // The whole k of a current station k x interval that stepOn put on the grid
  // (a positive interval, k below 2^50 in size); none for any other station.
  std::optional<double> gridIndex;
  GradeLineMemory grade;  // the grade line of the last elevation
};

bool isMultiple(double station, double interval) {
  double q = station / interval;
  return q == std::floor(q) || station == std::nearbyint(q) * interval;
}

// The station k x interval, remembering k where it lies on the grid. Such a
// station always passes the test above: for a whole k below 2^50 in size the
// quotient comes within a quarter of k, rounds to k, and k x interval gives
// the station again. Its next multiple is (k + 1) x interval: the quotient's
// floor is k or k - 1, and k x interval is no station beyond it.
void placeOnGrid(Walk& w, double k) {
  w.currentStation = k * w.interval;
  w.gridIndex = w.interval > 0 && std::fabs(k) < 0x1p50 ? std::optional<double>(k) : std::nullopt;
}

// On to the next multiple beyond the current station; along the grid without
// a division.
void stepOn(Walk& w) {
  if (w.gridIndex) return placeOnGrid(w, *w.gridIndex + 1);
  const double whole = std::floor(w.currentStation / w.interval);
  for (int j = 1; j <= 4; ++j) {
    if ((whole + j) * w.interval > w.currentStation) return placeOnGrid(w, whole + j);
  }
  // Only an interval far below the station's precision gets here: step on
  // anyway, so that the walk always moves.
  w.gridIndex.reset();
  const double stepped = w.currentStation + w.interval;
  w.currentStation = stepped > w.currentStation
                         ? stepped
                         : std::nextafter(w.currentStation, std::numeric_limits<double>::infinity());
}

// Makes the point at the station and position on the element and hands it on;
// on a curve whose radius point the offset reaches, none is made, and the
// output is told once.
void makePoint(Walk& w, const BaselineElement& element, double station, PlanePoint position, bool midCurve = false) {
  if (offsetPastRadiusPoint(element, w.offset)) {
    if (w.refusedCurve != w.element) w.output.offsetPastRadiusPoint(element, w.offset);
    w.refusedCurve = w.element;
    return;
  }
  const Elevation profile = elevationAt(w.road.profile, w.road.superelevation, w.request.offsets.vertical, station,
                                        w.request.profileSearchFrom, w.grade);
  StationPoint point = makeStationPoint(station, position, w.offsetPart.view(), profile);
  point.element = &element;
  point.midCurve = midCurve;
  w.output.takePoint(point);
}

// The stepped stations of an element from the current station up to the
// element's end; returns true when the walk stopped inside the element.
template <typename MakePointAt>
bool stepThroughElement(Walk& w, double elementEnd, MakePointAt makePointAt) {
  while (w.currentStation <= elementEnd && !w.stopped) {
    if (w.allStations && w.interval != 0) {
      if (!w.gridIndex && !isMultiple(w.currentStation, w.interval)) {
        stepOn(w);
      } else if (w.last >= w.currentStation) {
        makePointAt(w.currentStation);
        stepOn(w);
      } else {
        w.stopped = true;
      }
    } else {
      if (w.currentStation == elementEnd || !w.allStations) makePointAt(w.currentStation);
      w.stopped = true;
    }
  }
  return w.stopped;
}

// Whether the offset point where the element begins needs a point of its own:
// it follows another element at an offset, across a junction with a turn.
bool junctionPointNeeded(const Walk& w, const BaselineElement& e) {
  return w.element > 0 && !(w.offset == 0 || smoothJunction(w.alignment.elements[w.element - 1], e));
}

// After an element's stepped stations: its end point, unless the last
// station came before it. The walk goes on to the next element either way.
void finishElement(Walk& w, const BaselineElement& e) {
  if (w.allStations) {
    if (w.last >= e.endStation) {
      if (w.first < e.endStation) makePoint(w, e, e.endStation, endPointOf(e, w.offset));
    } else {
      w.stopped = true;
    }
  }
  ++w.element;
}

void workTangent(Walk& w, const BaselineElement& e) {
  const double s0 = e.startStation;
  auto pointAlong = [&](double station, double along) { makePoint(w, e, station, pointAt(e, along, w.offset)); };

  if (w.allStations) {
    if (w.first < s0 && w.element > 0) {
      if (junctionPointNeeded(w, e)) pointAlong(s0, 0.0);
    } else if (s0 == w.startStation && w.first <= s0) {
      if (w.currentStation == w.startStation || w.interval == 0) pointAlong(s0, 0.0);
    }
    if (w.currentStation == s0 && w.interval != 0) stepOn(w);
  }
  // Stopped inside: the next walk may go on in this tangent.
  if (stepThroughElement(w, e.endStation, [&](double station) { pointAlong(station, station - s0); })) return;
  finishElement(w, e);
}

void workCurve(Walk& w, const BaselineElement& e) {
  const double s0 = e.startStation;
  auto startPoint = [&] { makePoint(w, e, s0, pointAt(e, 0.0, w.offset)); };

  if (w.allStations) {
    if (w.first < s0 && junctionPointNeeded(w, e)) startPoint();
    if (s0 == w.startStation && w.first <= s0 && (w.currentStation == w.startStation || w.interval == 0)) {
      startPoint();
    }
  }
  auto arcPoint = [&](double station) { makePoint(w, e, station, pointAt(e, station - s0, w.offset)); };
  // Stopped inside: the next walk may go on in this curve, from its PC.
  if (stepThroughElement(w, e.endStation, arcPoint)) return;
  if (w.request.midCurvePoints && e.endEntry >= 0) {
    makePoint(w, e, s0 + e.length / 2, midCurvePointOf(e, w.offset), true);
  }
  finishElement(w, e);
}

void reachEndOfList(Walk& w) {
  bool ranPastLast = w.allStations && w.last <= w.currentStation;
  if (!ranPastLast && !w.allStations) w.output.stationOutOfRange(w.currentStation);
  w.stopped = true;
}

// The station at which the element of the place begins (the end of the last
// element for a place at the end).
double startOfPlace(const Alignment& a, std::size_t element) {
  if (element < a.elements.size()) return a.elements[element].startStation;
  return a.elements.empty() ? a.startStation : a.elements.back().endStation;
}

}  // namespace

StakingPlace stakeAlong(const Alignment& alignment, const Road& road, const StakingRequest& request,
                        StakingPlace from, PointOutput& output) {
  const StationRange& stations = request.stations;
  const bool allStations = stations.mode == TraversalMode::allStations;
  Walk w{alignment, road, request, output, allStations, stations.first, stations.last, stations.interval,
         alignment.startStation, request.offsets.horizontal, {}, 0, 0.0, false, std::nullopt, std::nullopt, {}};
  appendOffsetPart(w.offsetPart, w.offset);
  w.element = std::min(from.element, alignment.elements.size());
  w.currentStation = allStations && w.interval == 0 ? w.last : w.first;
  // Stations that are no numbers would place points nowhere and never end a walk.
  if (!std::isfinite(w.first) || !std::isfinite(w.last) || !std::isfinite(w.interval) ||
      !std::isfinite(w.startStation)) {
    return from;
  }
  if (!allStations && w.last < w.startStation) {
    output.stationOutOfRange(w.last);
    w.stopped = true;
  }
  if (w.currentStation < w.startStation) {
    if (allStations) {
      w.currentStation = w.startStation;
    } else {
      w.stopped = true;
    }
  }
  // Start again from the first element unless the walk can go on from the
  // place the previous walk left.
  if (!w.stopped && (w.first <= startOfPlace(alignment, w.element) || w.element == 0)) w.element = 0;
  while (!w.stopped) {
    if (w.element < alignment.elements.size()) {
      const BaselineElement& e = alignment.elements[w.element];
      if (e.isCurve()) {
        workCurve(w, e);
      } else {
        workTangent(w, e);
      }
    } else if (alignment.fault) {
      throw AlignmentError{*alignment.fault};
    } else {
      reachEndOfList(w);
    }
  }
  return {w.element};
}

StakingPlace stake(Road& road, double startStation, const StakingRequest& request, StakingPlace from,
                   PointOutput& output) {
  const Alignment alignment = alignmentOf(road.coordinates, road.baseline, startStation);
  return stakeAlong(alignment, road, request, from, output);
}

}  // namespace routegen
