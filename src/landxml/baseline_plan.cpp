/*
 * Turns an alignment into numbered points, signed entries and consecutive baselines, refusing by
 * exception what does not fit. Builder::build first places the station equations and fits arcs
 * known only by PI and radius, then lays the elements one after another from the last point
 * placed. For each element startAt checks or names the junction, and the add methods append points
 * and entries and then call advance, which moves the running stations and writes them into the
 * last point and entry. Three stations run side by side: measured, design and internal. Once all
 * elements are laid, splitIntoBaselines cuts the entries using the stations kept beside them.
 */
#include "landxml/baseline_plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "landxml/arc_by_pi.hpp"
#include "landxml/baseline_builder.hpp"
#include "landxml/number_text.hpp"
#include "routegen/alignment/baseline.hpp"

namespace landxml {
namespace baseline_building {

void Builder::checkAlignment() {
  if (!alignment_.fault.empty()) refuse(alignment_.line, "Alignment " + alignment_.name + ": " + alignment_.fault);
  if (alignment_.elements.empty()) refuse(alignment_.line, "Alignment " + alignment_.name + " has no lines or arcs");
  readEquations();
}

// Each equation's internal station: staInternal, else found from staBack on
// the stationing before it.
void Builder::readEquations() {
  // internal and ahead describe the equation before, or the start. From a start at 1000, an
  // equation with back 1200 and ahead 2000 lies at 1200; a next one with back 2300 lies at 1200 +
  // (2300 - 2000) = 1500.
  double internal = alignment_.staStart, ahead = alignment_.staStart;
  for (const StationEquation& equation : alignment_.equations) {
    std::string at = equation.back ? " at " + text::stationText(*equation.back) : std::string();
    if (!equation.ahead) refuse(equation.line, "StaEquation" + at + ": it has no staAhead");
    if (!equation.internal && !equation.back) refuse(equation.line, "StaEquation: it has neither staInternal nor staBack");
    double place = equation.internal ? *equation.internal : internal + (*equation.back - ahead);
    // Keeps equations_ in ascending order, which lets nextEquation_ move only forward and
    // stationAhead take the last match.
    if (place < internal) {
      refuse(equation.line, "StaEquation" + at + ": it lies before the equation or start before it");
    }
    equations_.push_back({equation.line, place, *equation.ahead});
    internal = place;
    ahead = *equation.ahead;
  }
}

// Called before hasNoLength, which reads the element's points and length without testing for them,
// so a faulty element has to be refused here.
void Builder::checkKind(const DesignElement& element) const {
  if (element.kind == ElementKind::chain || element.kind == ElementKind::irregularLine) {
    refuseElement(element, "a baseline holds only lines and arcs (and spirals made into arcs)");
  }
  if (!element.fault.empty()) refuseElement(element, element.fault);
}

// A line whose ends coincide, an arc from its Start back to it with no
// length said, or a spiral of length 0.
bool Builder::hasNoLength(const DesignElement& element) const {
  // After the first element laid, the length counts from the last point of the plan, since that is
  // where the element will be drawn from.
  PlanePoint from = previous_ == nullptr ? planeOf(*element.start) : planeOf(plan_.points.back().position);
  bool closed = distanceBetween(from, planeOf(*element.end)) <= junctionTolerance;
  switch (element.kind) {
    case ElementKind::line: return closed;
    // A closed arc that states a length is not skipped: it goes on to checkArcPoints, which
    // refuses it with a reason.
    case ElementKind::arc: return closed && !(element.length.value_or(0.0) > junctionTolerance);
    default: return !(*element.length > junctionTolerance);
  }
}

std::int32_t Builder::addPoint(const DesignElement& element, const DesignPoint& position, const char* which,
                               const std::string& role) {
  if (position.northing == 0 && position.easting == 0) {
    refuseElement(element, std::string("its ") + which +
                               " lies at N 0 E 0, which a coordinate file cannot keep (it reads as an empty record)");
  }
  // nextNumber_ has 64 bits, so it can step past the largest point number and be caught here
  // instead of overflowing.
  if (nextNumber_ > std::numeric_limits<std::int32_t>::max()) {
    refuse(alignment_.line, "the baseline's points would be numbered past 2147483647; give a lower --first-point");
  }
  auto number = static_cast<std::int32_t>(nextNumber_++);
  // The station is the one before the element is laid. advance corrects it for the end point,
  // while a radius point keeps the station of its arc's beginning.
  plan_.points.push_back({number, role, station_, position});
  return number;
}

// Keeps stations_ in step with the plan's entries, one for one. The values are provisional until
// advance sets them.
void Builder::addEntry(std::int32_t entry, bool point) {
  plan_.entries.push_back(entry);
  stations_.push_back({point, design_, design_, false, station_, station_});
}

// Moves the stations on by an element's (or a piece's) length as ROUTEGEN
// measures it and as the design has it, and applies a station equation that
// lies at the new place.
void Builder::advance(const DesignElement& element, double measured, double designed) {
  // Needs the end point and its entry already added. An equation inside is tested before anything
  // moves, so the refusal names the station where the element or piece begins.
  const Equation* equation = nextEquation_ < equations_.size() ? &equations_[nextEquation_] : nullptr;
  if (equation != nullptr && equation->internal < internal_ + designed - junctionTolerance) {
    refuseElement(element, "the station equation at internal station " + exactText(equation->internal) +
                               " (line " + std::to_string(equation->line) +
                               ") falls inside it; a baseline can begin only where an element ends");
  }
  station_ += measured;
  design_ += designed;
  internal_ += designed;
  plan_.points.back().station = station_;
  stations_.back().back = stations_.back().ahead = design_;
  stations_.back().measuredBack = stations_.back().measuredAhead = station_;
  if (equation == nullptr || equation->internal > internal_ + junctionTolerance) return;
  // With design station 1500 and an equation ahead of 2000, back stays 1500 and ahead becomes
  // 2000. station_ and design_ both restart at 2000, dropping any difference between them, while
  // internal_ runs on unbroken.
  stations_.back().ahead = equation->ahead;
  stations_.back().equation = true;
  station_ = design_ = equation->ahead;
  stations_.back().measuredAhead = station_;
  ++nextEquation_;
}

void Builder::startAt(const DesignElement& element) {
  if (previous_ == nullptr) {
    const char* role = element.kind == ElementKind::arc      ? "PC"
                       : element.kind == ElementKind::spiral ? (std::isinf(*element.radiusStart) ? "TS" : "CS")
                                                             : "POB";
    addEntry(addPoint(element, *element.start, "Start", role), true);
    // Uses up an equation at the very start, where there is no back station to keep. Left pending,
    // it would lie before the end of the first element and make advance refuse it.
    if (!equations_.empty() && std::abs(equations_.front().internal - internal_) <= junctionTolerance) {
      station_ = design_ = equations_.front().ahead;  // an equation at the start only sets the start station
      stations_.back().back = stations_.back().ahead = design_;
      stations_.back().measuredBack = stations_.back().measuredAhead = station_;
      plan_.points.back().station = station_;
      ++nextEquation_;
    }
    return;
  }
  // Within tolerance the point already placed serves both elements, and this element's own Start
  // is not added.
  double gap = distanceBetween(planeOf(plan_.points.back().position), planeOf(*element.start));
  if (gap > junctionTolerance) {
    refuseElement(element, "it begins " + fixedText(gap, 4) + " from the end of the " + elementName(previous_->kind) +
                               " before it (a gap; junctions may differ by " + fixedText(junctionTolerance, 3) + ")");
  }
  nameJunction(element);
}

// The role of the point where the previous element ends and this one begins.
void Builder::nameJunction(const DesignElement& element) {
  // Overwrites the role the point got as a possible end of the road, such as POE.
  std::string& role = plan_.points.back().role;
  if (element.kind == ElementKind::spiral) {
    role = previous_->kind == ElementKind::line ? "TS" : previous_->kind == ElementKind::arc ? "CS" : "SS";
    return;
  }
  if (previous_->kind == ElementKind::spiral) {
    role = element.kind == ElementKind::line ? "ST" : "SC";
    return;
  }
  if (element.kind == ElementKind::arc) {
    if (previous_->kind == ElementKind::line) role = "PC";
    else role = previous_->rot == element.rot ? "PCC" : "PRC";
    return;
  }
  if (previous_->kind == ElementKind::arc) return;  // stays the PT
  const std::vector<BaselinePoint>& points = plan_.points;
  // The previous element is a line here, so the second last point is where that line, or its last
  // split part, began and not a radius point.
  double before = azimuthBetween(planeOf(points[points.size() - 2].position), planeOf(points.back().position));
  double after = azimuthBetween(planeOf(points.back().position), planeOf(*element.end));
  double bend = std::abs(before - after);
  // The second test is for azimuths on either side of north, whose difference is close to a full
  // turn although the lines hardly bend.
  role = bend <= routegen::arcSecond || std::abs(bend - twoPi) <= routegen::arcSecond ? "POT" : "AP";
}

// A line that a station equation falls inside is split there by a point on
// tangent, where one baseline ends and the next begins.
void Builder::addLine(const DesignElement& element) {
  PlanePoint from = planeOf(plan_.points.back().position), to = planeOf(*element.end);
  double length = distanceBetween(from, to), done = 0.0;
  while (nextEquation_ < equations_.size()) {
    double at = equations_[nextEquation_].internal - internal_;
    if (!(at > junctionTolerance && at < length - done - junctionTolerance)) break;
    // The share is of the whole line from its first point. On a line of 100 with equations at 30
    // and 70, the first pass has at = 30 and share 0.3, the second at = 40, done = 30 and share
    // 0.7.
    double part = (done + at) / length;
    DesignPoint split{from.northing + (to.northing - from.northing) * part,
                      from.easting + (to.easting - from.easting) * part, {}};
    addEntry(addPoint(element, split, "point at the station equation", "POT"), true);
    advance(element, at, at);
    done += at;
  }
  // What is left after the splits ends at the given End itself, not at a computed point. The role
  // stays POE only if no element follows.
  addEntry(addPoint(element, *element.end, "End", "POE"), true);
  advance(element, length - done, length - done);
}

// Consecutive baselines of at most 200 entries, each ending where an element
// ends and where a station equation lies, the next beginning there.
void Builder::splitIntoBaselines() {
  std::size_t first = 0;
  const std::size_t count = plan_.entries.size();
  while (first + 1 < count || plan_.baselines.empty()) {
    // The subtraction needs at least one entry; build has refused a plan without points before
    // this.
    std::size_t limit = std::min(count - 1, first + routegen::baselineCapacity - 1);
    std::size_t last = first;
    // Takes the farthest end point within capacity, or the first equation met. Radius points are
    // passed over, so no arc is cut from its PT. With 450 entries, all end points, the baselines
    // are 0 to 199, 199 to 398 and 398 to 449.
    for (std::size_t i = first + 1; i <= limit; ++i) {
      if (!stations_[i].point) continue;
      last = i;
      if (stations_[i].equation) break;
    }
    if (last == first) last = count - 1;  // a road of one point
    const EntryStations &from = stations_[first], &to = stations_[last];
    // The measured end is the design's start station plus the length as ROUTEGEN measures it, so
    // differences from spirals start afresh in each baseline.
    plan_.baselines.push_back(
        {first, last, from.ahead, to.back, from.ahead + (to.measuredBack - from.measuredAhead)});
    if (last + 1 >= count) break;
    first = last;
  }
}

std::vector<DesignElement> Builder::withArcsBetweenLines() const {
  // A copy, because fitting an arc also cuts back the lines beside it. Working in order, a line
  // between two such arcs reaches the second already shortened by the first.
  std::vector<DesignElement> elements = alignment_.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    DesignElement& arc = elements[i];
    if (arc.kind != ElementKind::arc || arc.start || arc.end || !arc.pi) continue;
    // Both neighbours must be lines without a fault before fitBetweenLines is given them.
    bool lines = i > 0 && i + 1 < elements.size() && elements[i - 1].kind == ElementKind::line &&
                 elements[i + 1].kind == ElementKind::line && elements[i - 1].fault.empty() &&
                 elements[i + 1].fault.empty();
    std::string fault = lines ? fitBetweenLines(elements[i - 1], arc, elements[i + 1])
                              : "it has only a PI and a radius, and not a line either side";
    if (!fault.empty()) {
      double station = alignment_.staStart;
      for (std::size_t k = 0; k < i; ++k) station += elementLength(alignment_.elements[k]);
      refuse(arc.line, "Curve at " + text::stationText(station) + ": " + fault);
    }
  }
  return elements;
}

BaselinePlan Builder::build() {
  checkAlignment();
  const std::vector<DesignElement> elements = withArcsBetweenLines();
  for (const DesignElement& element : elements) {
    checkKind(element);
    if (hasNoLength(element)) {
      plan_.notes.push_back(std::string(elementName(element.kind)) + " at " + text::stationText(design_) + " (line " +
                            std::to_string(element.line) + ") has no length: skipped");
      // A skipped element does not become previous_, so the next one is joined to the last element
      // really laid.
      continue;
    }
    startAt(element);
    if (element.kind == ElementKind::arc) addArc(element);
    else if (element.kind == ElementKind::spiral) addSpiral(element);
    else addLine(element);
    // Points into the local vector, which stays unchanged through the loop.
    previous_ = &element;
  }
  if (plan_.points.empty()) refuse(alignment_.line, "Alignment " + alignment_.name + " has no element with a length");
  // Every equation must have been used by now; one still waiting would otherwise be lost without a
  // word.
  if (nextEquation_ < equations_.size()) {
    const Equation& beyond = equations_[nextEquation_];
    refuse(beyond.line, "StaEquation at internal station " + exactText(beyond.internal) +
                            ": it lies beyond the alignment's end at " + exactText(internal_));
  }
  plan_.endStation = design_;
  plan_.internalEndStation = internal_;
  for (const Equation& equation : equations_) plan_.shifts.push_back({equation.internal, equation.ahead});
  // Runs last, as it needs the final back and ahead stations of every entry.
  splitIntoBaselines();
  plan_.measuredEndStation = plan_.baselines.back().measuredEndStation;
  return plan_;
}

}  // namespace baseline_building

using baseline_building::Builder;
using baseline_building::clockwiseSweep;
using baseline_building::twoPi;
using routegen::distanceBetween;
using routegen::PlanePoint;

std::string BaselinePoint::description() const { return role + " " + text::stationText(station); }

// From azimuth 90 to azimuth 0 the clockwise sweep is 270 degrees, so a clockwise arc turns 270
// and a counter-clockwise one 90. A sweep of 0 counts as a full turn either way, never as 0.
double turningAngle(PlanePoint start, PlanePoint center, PlanePoint end, Rotation rot) {
  double sweep = clockwiseSweep(center, start, end);
  if (rot == Rotation::clockwise) return sweep == 0 ? twoPi : sweep;
  return twoPi - sweep;
}

double elementLength(const DesignElement& element) {
  if ((element.kind == ElementKind::line || element.kind == ElementKind::arc) && element.fault.empty()) {
    PlanePoint start = planeOf(*element.start), end = planeOf(*element.end);
    if (element.kind == ElementKind::line) return distanceBetween(start, end);
    PlanePoint center = planeOf(*element.center);
    double radius = (distanceBetween(center, start) + distanceBetween(center, end)) / 2;
    return radius * turningAngle(start, center, end, element.rot);
  }
  return element.length.value_or(0.0);
}

PlanePoint planeOf(const DesignPoint& point) { return {point.northing, point.easting}; }

BaselinePlan planBaseline(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName,
                          double unitsPerMetre) {
  return Builder(alignment, firstPoint, fileName, unitsPerMetre).build();
}

// Later shifts override earlier ones, so they must be in ascending order. With a shift at 1200 to
// 2000, internal 1250 gives 2050 and 1200 itself gives 2000; before the first shift the station is
// the internal one.
double stationAhead(const std::vector<StationShift>& shifts, double internal) {
  double station = internal;
  for (const StationShift& shift : shifts) {
    if (internal >= shift.internal) station = shift.ahead + (internal - shift.internal);
  }
  return station;
}

std::vector<std::int32_t> baselineEntries(const BaselinePlan& plan, const Baseline& baseline) {
  // last is part of the baseline, hence the 1 added to the end of the range.
  std::vector<std::int32_t> entries(plan.entries.begin() + static_cast<std::ptrdiff_t>(baseline.first),
                                    plan.entries.begin() + static_cast<std::ptrdiff_t>(baseline.last) + 1);
  entries.front() = std::abs(entries.front());
  return entries;
}

}  // namespace landxml
