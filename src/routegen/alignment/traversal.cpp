// The baseline traversal: walks the elements of the baseline list by station
// and has a point made at every station it visits.
//
// Stepping by an interval: a station is a multiple of the interval when its
// quotient by the interval is a whole number, or when it equals the nearest
// whole multiple k x interval as computed in double. The next multiple is the
// first of (floor(q) + 1) x interval, (floor(q) + 2) x interval, ... that lies
// beyond the station. For intervals and stations that are exact in binary
// (25, 12.5, whole stations) this is plain stepping by the interval; for
// others (0.01, 0.29) it neither repeats nor skips a station.
#include "routegen/alignment/traversal.hpp"

#include <cmath>
#include <limits>

#include "routegen/alignment/element.hpp"
#include "routegen/alignment/geometry.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/profile/elevation.hpp"

namespace routegen {
namespace {

// One traversal: its arguments and the state it works on.
struct Walk {
  Road& road;
  const RunParameters& run;
  TraversalState& t;
  PointOutput& output;
  const BaselineList& list;
  double first;
  double last;
  double interval;
  TraversalMode mode;
  bool allStations;  // mode allStations; the other mode works one odd station
  double startStation;
  double offset;     // the horizontal offset
  int refusedCurve = 0;  // the PT index of the last curve whose points the offset put past its radius point
};

bool isMultiple(double station, double interval) {
  double q = station / interval;
  return q == std::floor(q) || station == std::nearbyint(q) * interval;
}

double nextMultiple(double station, double interval) {
  double whole = std::floor(station / interval);
  for (int j = 1; j <= 4; ++j) {
    double candidate = (whole + j) * interval;
    if (candidate > station) return candidate;
  }
  // Only an interval far below the station's precision gets here: step on
  // anyway, so that the walk always moves.
  double stepped = station + interval;
  return stepped > station ? stepped : std::nextafter(station, std::numeric_limits<double>::infinity());
}

// Makes the point at the station and position on the element and hands it on;
// on a curve whose radius point the offset reaches, none is made, and the
// output is told once.
void makePoint(Walk& w, const BaselineElement& element, double station, PlanePoint position, bool midCurve = false) {
  if (offsetPastRadiusPoint(element, w.offset)) {
    if (w.refusedCurve != element.endIndex) w.output.offsetPastRadiusPoint(element, w.offset);
    w.refusedCurve = element.endIndex;
    return;
  }
  const Elevation profile = elevationAt(w.road.profile, w.road.superelevation, w.run, station,
                                        w.output.profileSearchFrom(w.mode));
  StationPoint point = makeStationPoint(station, position, w.offset, profile);
  point.element = &element;
  point.midCurve = midCurve;
  w.output.takePoint(point);
}

// Moves the element index to the next entry. Returns false at the end of the
// list; the index then rests on the closing 0, or on entry 200 of a full list.
bool stepToNextElement(TraversalState& t, const BaselineList& list) {
  int k = t.currentElement;
  if (list.at(k) == 0 || k >= baselineCapacity) return false;
  t.currentElement = k + 1;
  return list.at(k + 1) != 0;
}

// The stepped stations of an element from the current station up to the
// element's end; returns true when the traversal stopped inside the element.
template <typename MakePointAt>
bool stepThroughElement(Walk& w, double elementEnd, MakePointAt makePointAt) {
  TraversalState& t = w.t;
  while (t.currentStation <= elementEnd && !t.stopped) {
    if (w.allStations && w.interval != 0) {
      if (!isMultiple(t.currentStation, w.interval)) {
        t.currentStation = nextMultiple(t.currentStation, w.interval);
      } else if (w.last >= t.currentStation) {
        makePointAt(t.currentStation);
        t.currentStation = nextMultiple(t.currentStation, w.interval);
      } else {
        t.stopped = true;
      }
    } else {
      if (t.currentStation == elementEnd || !w.allStations) makePointAt(t.currentStation);
      t.stopped = true;
    }
  }
  return t.stopped;
}

// The tangent from B(k-1) to B(k), k the current element index.
void workTangent(Walk& w) {
  TraversalState& t = w.t;
  const int k = t.currentElement;
  // The two points are read once for the whole element.
  const BaselineElement e = tangentElement(w.road.coordinates, w.list, k, t.elementStartStation);
  const double s0 = e.startStation;
  auto pointAlong = [&](double station, double along) { makePoint(w, e, station, pointAt(e, along, w.offset)); };

  if (w.allStations) {
    if (w.first < s0 && k > 2) {
      if (!(w.offset == 0 || tangentJunctionSmooth(w.road.coordinates, w.list, k))) pointAlong(s0, 0.0);
    } else if (s0 == w.startStation && w.first <= s0) {
      if (t.currentStation == w.startStation || w.interval == 0) pointAlong(s0, 0.0);
    }
    if (t.currentStation == s0 && w.interval != 0) t.currentStation = nextMultiple(s0, w.interval);
  }

  if (stepThroughElement(w, e.endStation, [&](double station) { pointAlong(station, station - s0); })) {
    t.currentElement -= 1;  // the next traversal re-enters this tangent
    return;
  }
  t.elementStartStation = e.endStation;
  if (w.allStations) {
    if (w.last >= t.elementStartStation) {
      if (w.first < t.elementStartStation) makePoint(w, e, t.elementStartStation, endPointOf(e, w.offset));
    } else {
      t.stopped = true;  // the index stays on this finished tangent
    }
  }
}

// The curve whose radius point is at the current element index.
void workCurve(Walk& w) {
  TraversalState& t = w.t;
  const BaselineElement e = curveElement(w.road.coordinates, w.list, t.currentElement, t.elementStartStation);
  const int k = ++t.currentElement;  // the PT
  const double s0 = e.startStation;
  auto startPoint = [&] { makePoint(w, e, s0, pointAt(e, 0.0, w.offset)); };

  if (w.allStations) {
    if (w.first < s0 && k > 3 && !(w.offset == 0 || curveJunctionSmooth(w.road.coordinates, w.list, k, e.curve.side))) {
      startPoint();
    }
    if (s0 == w.startStation && w.first <= s0 &&
        (t.currentStation == w.startStation || w.interval == 0)) {
      startPoint();
    }
  }

  auto arcPoint = [&](double station) { makePoint(w, e, station, pointAt(e, station - s0, w.offset)); };
  if (stepThroughElement(w, e.endStation, arcPoint)) {
    t.currentElement -= 2;  // the next traversal re-enters this curve at its PC
    return;
  }
  if (w.output.wantsMidCurvePoints() && e.endEntry >= 0) {
    makePoint(w, e, s0 + e.length / 2, midCurvePointOf(e, w.offset), true);
  }
  t.elementStartStation = e.endStation;
  if (w.allStations) {
    if (w.last >= t.elementStartStation) {
      if (w.first < t.elementStartStation) makePoint(w, e, t.elementStartStation, endPointOf(e, w.offset));
    } else {
      t.stopped = true;
    }
  }
}

void reachEndOfList(Walk& w) {
  TraversalState& t = w.t;
  bool ranPastLast = w.allStations && w.last <= t.currentStation;
  if (!ranPastLast && !w.allStations) w.output.stationOutOfRange(t.currentStation);
  t.stopped = true;
}

}  // namespace

void traverseBaseline(Road& road, const RunParameters& run, TraversalState& place, const StationRange& stations,
                      PointOutput& output) {
  TraversalState& t = place;
  const bool allStations = stations.mode == TraversalMode::allStations;
  const double first = stations.first;
  const double last = stations.last;
  const double interval = stations.interval;
  Walk w{road, run, t, output, road.baseline, first, last, interval, stations.mode, allStations,
         run.startStation, run.horizontalOffset, 0};

  t.stopped = false;
  t.currentStation = w.allStations && interval == 0 ? last : first;
  // Stations that are no numbers would place points nowhere and never end a walk.
  if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(interval) || !std::isfinite(w.startStation)) {
    t.stopped = true;
    return;
  }
  if (!w.allStations && last < w.startStation) {
    output.stationOutOfRange(last);
    t.stopped = true;
  }
  if (t.currentStation < w.startStation) {
    if (w.allStations) {
      t.currentStation = w.startStation;
    } else {
      t.stopped = true;
    }
  }
  // Restart from the first element unless the walk can go on from the place
  // the previous traversal left.
  if (!t.stopped && (first <= t.elementStartStation || t.currentElement == 1)) {
    t.elementStartStation = w.startStation;
    t.currentElement = 1;
    requireTangentFirst(w.list);
  }
  while (!t.stopped) {
    if (!stepToNextElement(t, w.list)) {
      reachEndOfList(w);
    } else if (w.list.at(t.currentElement) < 0) {
      workCurve(w);
    } else {
      workTangent(w);
    }
  }
}

}  // namespace routegen
