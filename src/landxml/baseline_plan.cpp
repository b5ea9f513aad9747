#include "landxml/baseline_plan.hpp"

#include <cmath>
#include <limits>

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "landxml/number_text.hpp"
#include "routegen/alignment/baseline.hpp"

namespace landxml {
namespace {

using routegen::PlanePoint;
using routegen::azimuthBetween;
using routegen::distanceBetween;
using routegen::pi;

constexpr double twoPi = 2 * pi;

// The angle from the direction to `from` clockwise round to the direction to
// `to`, both seen from the centre, in [0, 2 pi).
double clockwiseSweep(PlanePoint center, PlanePoint from, PlanePoint to) {
  double sweep = azimuthBetween(center, to) - azimuthBetween(center, from);
  return sweep < 0 ? sweep + twoPi : sweep;
}

// ROUTEGEN reads a curve with a positive PT as the shorter way round (a sweep
// of exactly a half turn counts as counter-clockwise); a negative PT turns it
// the other way. So the PT is negative exactly when the arc's own direction
// is not the one ROUTEGEN would read: when it turns more than half a turn.
bool runsLongWay(PlanePoint pc, PlanePoint rp, PlanePoint pt, Rotation rot) {
  bool readClockwise = clockwiseSweep(rp, pc, pt) < pi;
  return readClockwise != (rot == Rotation::clockwise);
}

class Builder {
 public:
  Builder(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName)
      : alignment_(alignment), fileName_(fileName), nextNumber_(firstPoint), station_(alignment.staStart) {}

  BaselinePlan build();

 private:
  [[noreturn]] void refuse(long line, const std::string& reason) const {
    throw cli::Failure{fileName_, reason, line};
  }
  [[noreturn]] void refuseElement(const DesignElement& element, const std::string& reason) const {
    refuse(element.line, std::string(elementName(element.kind)) + " at " + text::stationText(station_) + ": " +
                             reason);
  }
  void checkAlignment() const;
  void checkKind(const DesignElement& element) const;
  void startAt(const DesignElement& element);
  void addLine(const DesignElement& element);
  void addArc(const DesignElement& element);
  void checkArcPoints(const DesignElement& element) const;
  void checkArcRadii(const DesignElement& element, PlanePoint pc, PlanePoint rp, PlanePoint pt) const;
  std::int32_t addPoint(const DesignElement& element, const DesignPoint& position, const char* which,
                        const std::string& role);
  void nameJunction(const DesignElement& element);
  void checkCapacity() const;

  const Alignment& alignment_;
  const std::string& fileName_;
  std::int64_t nextNumber_;
  double station_;
  BaselinePlan plan_;
  const DesignElement* previous_ = nullptr;
};

void Builder::checkAlignment() const {
  if (!alignment_.fault.empty()) refuse(alignment_.line, "Alignment " + alignment_.name + ": " + alignment_.fault);
  if (!alignment_.equations.empty()) {
    const StationEquation& first = alignment_.equations.front();
    refuse(first.line, "StaEquation" + (first.station ? " at " + text::stationText(*first.station) : std::string()) +
                           ": a baseline has no station equations; stations run on from the start station");
  }
  if (alignment_.elements.empty()) refuse(alignment_.line, "Alignment " + alignment_.name + " has no lines or arcs");
}

void Builder::checkKind(const DesignElement& element) const {
  if (element.kind != ElementKind::line && element.kind != ElementKind::arc) {
    refuseElement(element, "a baseline holds only lines and arcs");
  }
  if (!element.fault.empty()) refuseElement(element, element.fault);
}

std::int32_t Builder::addPoint(const DesignElement& element, const DesignPoint& position, const char* which,
                               const std::string& role) {
  if (position.northing == 0 && position.easting == 0) {
    refuseElement(element, std::string("its ") + which +
                               " lies at N 0 E 0, which a coordinate file cannot keep (it reads as an empty record)");
  }
  if (plan_.points.size() >= routegen::baselineCapacity) checkCapacity();
  if (nextNumber_ > std::numeric_limits<std::int32_t>::max()) {
    refuse(alignment_.line, "the baseline's points would be numbered past 2147483647; give a lower --first-point");
  }
  auto number = static_cast<std::int32_t>(nextNumber_++);
  plan_.points.push_back({number, role, station_, position});
  return number;
}

void Builder::startAt(const DesignElement& element) {
  if (previous_ == nullptr) {
    plan_.entries.push_back(addPoint(element, *element.start, "Start", element.kind == ElementKind::arc ? "PC" : "POB"));
    return;
  }
  double gap = distanceBetween(planeOf(plan_.points.back().position), planeOf(*element.start));
  if (gap > junctionTolerance) {
    refuseElement(element, "it begins " + fixedText(gap, 4) + " from the end of the " + elementName(previous_->kind) +
                               " before it (a gap; junctions may differ by " + fixedText(junctionTolerance, 3) + ")");
  }
  nameJunction(element);
}

// The role of the point where the previous element ends and this one begins.
void Builder::nameJunction(const DesignElement& element) {
  std::string& role = plan_.points.back().role;
  if (element.kind == ElementKind::arc) {
    if (previous_->kind == ElementKind::line) role = "PC";
    else role = previous_->rot == element.rot ? "PCC" : "PRC";
    return;
  }
  if (previous_->kind == ElementKind::arc) return;  // stays the PT
  const std::vector<BaselinePoint>& points = plan_.points;
  double before = azimuthBetween(planeOf(points[points.size() - 2].position), planeOf(points.back().position));
  double after = azimuthBetween(planeOf(points.back().position), planeOf(*element.end));
  double bend = std::abs(before - after);
  role = bend <= routegen::arcSecond || std::abs(bend - twoPi) <= routegen::arcSecond ? "POT" : "AP";
}

void Builder::addLine(const DesignElement& element) {
  PlanePoint from = planeOf(plan_.points.back().position);
  plan_.entries.push_back(addPoint(element, *element.end, "End", "POE"));
  station_ += distanceBetween(from, planeOf(*element.end));
  plan_.points.back().station = station_;
}

void Builder::checkArcPoints(const DesignElement& element) const {
  PlanePoint start = planeOf(*element.start), center = planeOf(*element.center), end = planeOf(*element.end);
  if (distanceBetween(center, start) == 0 || distanceBetween(center, end) == 0) {
    refuseElement(element, "its Center lies on its Start or its End");
  }
  if (distanceBetween(start, end) <= junctionTolerance) {
    refuseElement(element, "its Start and End coincide (a full circle or no arc at all)");
  }
  double radius = (distanceBetween(center, start) + distanceBetween(center, end)) / 2;
  double length = radius * turningAngle(start, center, end, element.rot);
  if (element.length && !(std::abs(*element.length - length) <= arcAgreement * length)) {
    refuseElement(element, "its length " + fixedText(*element.length, 4) +
                               " disagrees with the arc its Start, Center, End and rot give (" + fixedText(length, 4) +
                               ")");
  }
  if (element.radius && !(std::abs(*element.radius - radius) <= arcAgreement * radius)) {
    refuseElement(element, "its radius " + fixedText(*element.radius, 4) +
                               " disagrees with the distance from its Center to its Start and End (" +
                               fixedText(radius, 4) + ")");
  }
}

void Builder::checkArcRadii(const DesignElement& element, PlanePoint pc, PlanePoint rp, PlanePoint pt) const {
  double r1 = distanceBetween(rp, pc), r2 = distanceBetween(rp, pt);
  if (std::abs(r1 - r2) > routegen::radiiTolerance) {
    refuseElement(element, "its radii " + fixedText(r1, 4) + " (Center to Start) and " + fixedText(r2, 4) +
                               " (Center to End) differ by more than 0.02");
  }
}

void Builder::addArc(const DesignElement& element) {
  checkArcPoints(element);
  PlanePoint pc = planeOf(plan_.points.back().position);
  PlanePoint rp = planeOf(*element.center), pt = planeOf(*element.end);
  checkArcRadii(element, pc, rp, pt);
  std::int32_t pcEntry = plan_.entries.back();
  std::int32_t rpNumber = addPoint(element, *element.center, "Center", "RP");
  std::int32_t ptEntry = addPoint(element, *element.end, "End", "PT");
  if (runsLongWay(pc, rp, pt, element.rot)) ptEntry = -ptEntry;
  station_ += routegen::curveGeometryOf(pcEntry, -rpNumber, ptEntry, pc, rp, pt).arcLength;
  plan_.points.back().station = station_;
  plan_.entries.push_back(-rpNumber);
  plan_.entries.push_back(ptEntry);
}

void Builder::checkCapacity() const {
  std::size_t needed = 1;
  for (const DesignElement& element : alignment_.elements) needed += element.kind == ElementKind::arc ? 2 : 1;
  refuse(alignment_.line, "Alignment " + alignment_.name + " needs " + std::to_string(needed) +
                              " baseline entries; the baseline list holds at most " +
                              std::to_string(routegen::baselineCapacity));
}

BaselinePlan Builder::build() {
  checkAlignment();
  for (const DesignElement& element : alignment_.elements) {
    checkKind(element);
    startAt(element);
    if (element.kind == ElementKind::arc) addArc(element);
    else addLine(element);
    previous_ = &element;
  }
  plan_.endStation = station_;
  return plan_;
}

}  // namespace

std::string BaselinePoint::description() const { return role + " " + text::stationText(station); }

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

BaselinePlan planBaseline(const Alignment& alignment, std::int32_t firstPoint, const std::string& fileName) {
  return Builder(alignment, firstPoint, fileName).build();
}

}  // namespace landxml
