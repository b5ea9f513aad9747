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

#include "common/console/dialogue.hpp"
#include "common/console/stop.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/geometry.hpp"
#include "routegen/alignment/station_point.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {
namespace {

// One traversal: its arguments and the state it works on.
struct Walk {
  ProgramState& state;
  TraversalState& t;
  const BaselineList& list;
  double first;
  double last;
  double interval;
  bool allStations;  // mode "a"; any other mode works one odd station
  double startStation;
  double offset;     // the horizontal offset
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

void reportOutOfRange(console::Console& screen, double station) {
  screen.soundBell();
  screen.clearScreen();
  screen.showLine(text::stationText(station) + " is out of range.");
  screen.showLine("");
  console::pressAnyKey(screen);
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
  t.curveMode = false;
  // The two points are read once for the whole element.
  const PlanePoint from = baselinePoint(w.state.coordinates, w.list.at(k - 1));
  const PlanePoint to = baselinePoint(w.state.coordinates, w.list.at(k));
  const double direction = azimuthBetween(from, to);
  const double length = distanceBetween(from, to);
  const double s0 = t.elementStartStation;
  auto pointAt = [&](double station, double distance) {
    makeStationPoint(w.state, station, from.northing, from.easting, direction, distance);
  };

  if (w.allStations) {
    if (w.first < s0 && k > 2) {
      if (!(w.offset == 0 || tangentJunctionSmooth(w.state.coordinates, w.list, k))) pointAt(s0, 0.0);
    } else if (s0 == w.startStation && w.first <= s0) {
      if (t.currentStation == w.startStation || w.interval == 0) pointAt(s0, 0.0);
    }
    if (t.currentStation == s0 && w.interval != 0) t.currentStation = nextMultiple(s0, w.interval);
  }

  if (stepThroughElement(w, s0 + length, [&](double station) { pointAt(station, station - s0); })) {
    t.currentElement -= 1;  // the next traversal re-enters this tangent
    return;
  }
  t.elementStartStation = s0 + length;
  if (w.allStations) {
    if (w.last >= t.elementStartStation) {
      if (w.first < t.elementStartStation) pointAt(t.elementStartStation, length);
    } else {
      t.stopped = true;  // the index stays on this finished tangent
    }
  }
}

// The curve whose radius point is at the current element index.
void workCurve(Walk& w) {
  TraversalState& t = w.t;
  t.curveMode = true;
  const int rpIndex = t.currentElement;
  if (w.list.at(rpIndex + 1) == 0) {
    throw console::Stop{console::exitError, true, false,
                        {"Curve with RP " + text::wholeText(w.list.at(rpIndex)) + " has no PT."}};
  }
  const int k = ++t.currentElement;  // the PT
  const std::int32_t pcEntry = w.list.at(k - 2);
  const std::int32_t rpEntry = w.list.at(k - 1);
  const std::int32_t ptEntry = w.list.at(k);
  // Checked for absence in the order the radii are measured: RP, PC, PT.
  const PlanePoint rp = baselinePoint(w.state.coordinates, rpEntry);
  const PlanePoint pc = baselinePoint(w.state.coordinates, pcEntry);
  const PlanePoint pt = baselinePoint(w.state.coordinates, ptEntry);
  const CurveGeometry curve = curveGeometryOf(pcEntry, rpEntry, ptEntry, pc, rp, pt);
  t.curveSide = curve.side;
  t.meanRadius = (curve.r1 + curve.r2) / 2;
  const double a0 = azimuthBetween(rp, pc);
  const double length = curve.arcLength;
  const double s0 = t.elementStartStation;
  auto pointAt = [&](double station, double direction, double distance) {
    makeStationPoint(w.state, station, rp.northing, rp.easting, direction, distance);
  };
  // The point at a station on the arc: the radius changes evenly from R1 to
  // R2. A curve of no length has only its PC.
  auto arcPointAt = [&](double station) {
    double along = station - s0;
    double radius = curve.r1;
    double direction = a0;
    if (length > 0 && along != 0) {
      radius = curve.r1 + (curve.r2 - curve.r1) * along / length;
      direction = a0 + curve.side * 2 * along / (radius + curve.r1);
    }
    pointAt(station, direction, radius);
  };

  if (w.allStations) {
    if (w.first < s0 && k > 3 && !(w.offset == 0 || curveJunctionSmooth(w.state.coordinates, w.list, k, curve.side))) {
      pointAt(s0, a0, curve.r1);
    }
    if (s0 == w.startStation && w.first <= s0 &&
        (t.currentStation == w.startStation || w.interval == 0)) {
      pointAt(s0, a0, curve.r1);
    }
  }

  if (stepThroughElement(w, s0 + length, arcPointAt)) {
    t.currentElement -= 2;  // the next traversal re-enters this curve at its PC
    return;
  }
  if (w.state.exports.roadlineState != 0 && ptEntry >= 0) {
    t.midCurve = true;
    pointAt(s0 + length / 2, azimuthBetween(pc, pt) - curve.side * pi / 2, t.meanRadius);
  }
  t.elementStartStation = s0 + length;
  if (w.allStations) {
    if (w.last >= t.elementStartStation) {
      if (w.first < t.elementStartStation) pointAt(t.elementStartStation, azimuthBetween(rp, pt), curve.r2);
    } else {
      t.stopped = true;
    }
  }
}

void reachEndOfList(Walk& w) {
  TraversalState& t = w.t;
  bool ranPastLast = w.allStations && w.last <= t.currentStation;
  if (!ranPastLast && !w.allStations && !w.state.exports.pointListMode) {
    reportOutOfRange(w.state.console, t.currentStation);
  }
  t.stopped = true;
}

}  // namespace

void traverseBaseline(ProgramState& state, double first, double last, double interval) {
  TraversalState& t = state.traversal;
  Walk w{state, t, state.baseline, first, last, interval, t.mode == 'a',
         state.parameters.startStation, state.parameters.horizontalOffset};

  t.stopped = false;
  t.currentStation = w.allStations && interval == 0 ? last : first;
  // Stations that are no numbers would place points nowhere and never end a walk.
  if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(interval) || !std::isfinite(w.startStation)) {
    t.stopped = true;
    return;
  }
  if (!w.allStations && !state.exports.pointListMode && last < w.startStation) {
    reportOutOfRange(state.console, last);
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
    if (w.list.at(1) < 0) {
      throw console::Stop{console::exitError, true, false, {"Baseline cannot begin with a radius point."}};
    }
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
